// fontdemo covers: which fonts have glyphs of their own for every character
// of a text or range, checked against fontconfig's own answer for the same
// fonts, and how much of the characters' scripts each covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

std::set<std::string> postscriptNames(const Json& covers) {
  std::set<std::string> names;
  for (const Json& family : covers.at("families").items) {
    for (const Json& font : family.at("fonts").items) names.insert(font.at("postscriptName").text);
  }
  return names;
}

// What fc-list says covers the characters (its charset takes hexadecimal
// code points, a space apart).
std::set<std::string> fontconfigCovering(const std::string& charset) {
  const ToolRun run = runProgram({"fc-list", "-f", "%{postscriptname}\n", ":charset=" + charset});
  std::set<std::string> names;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) names.insert(line);
  }
  return names;
}

TEST(Covers, TheFontsThatCoverATextAreTheOnesFontconfigNames) {
  const struct {
    const char* text;
    const char* charset;
  } cases[] = {
      {"\xE0\xA4\x95", "915"},                   // Devanagari KA: FreeSans and FreeSerif
      {"\xD0\x96\xE2\x82\xAC", "416 20ac"},      // Cyrillic ZHE and the euro sign
      {"\xE2\x88\x80\xE2\x88\x9E", "2200 221e"}  // two mathematical operators
  };
  for (const auto& c : cases) {
    const ToolRun run = runFontdemo({"covers", c.text, "--json"});
    ASSERT_EQ(run.exitCode, 0) << c.text << ": " << run.err;
    const std::set<std::string> expected = fontconfigCovering(c.charset);
    ASSERT_FALSE(expected.empty()) << c.charset;
    EXPECT_EQ(postscriptNames(parseJson(run.out)), expected) << c.text;
  }
}

TEST(Covers, EachFontSaysHowMuchOfTheScriptsItCovers) {
  // Devanagari and Latin: FreeSerif covers both, better than its bold.
  const ToolRun run = runFontdemo({"covers", "a\xE0\xA4\x95", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json out = parseJson(run.out);
  const std::vector<Json>& scripts = out.at("scripts").items;
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0].at("name").text, "Latin");
  EXPECT_EQ(scripts[1].at("name").text, "Devanagari");
  std::map<std::string, double> devanagari;
  for (const Json& family : out.at("families").items) {
    for (const Json& font : family.at("fonts").items) {
      for (size_t i = 0; i < scripts.size(); ++i) {
        const double count = font.at("scripts").at(scripts[i].at("name").text).number;
        EXPECT_GE(count, 1) << font.at("name").text;
        EXPECT_LE(count, scripts[i].at("characters").number) << font.at("name").text;
      }
      devanagari[font.at("postscriptName").text] = font.at("scripts").at("Devanagari").number;
    }
  }
  ASSERT_EQ(devanagari.count("FreeSerif"), 1u);
  EXPECT_GT(devanagari["FreeSerif"], devanagari["FreeSerifBold"]);

  const ToolRun table = runFontdemo({"covers", "a\xE0\xA4\x95"});
  EXPECT_EQ(table.exitCode, 0);
  EXPECT_NE(table.out.find("2 characters (U+0061 U+0915); Latin has"), std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("fonts in 2 families cover every character"), std::string::npos)
      << table.out;
}

TEST(Covers, ARangeIsCheckedCharacterByCharacter) {
  // The Latin-1 letters from U+00C0: every pinned text font has them all.
  const ToolRun run = runFontdemo({"covers", "--range", "U+00C0-00FF", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json out = parseJson(run.out);
  EXPECT_EQ(out.at("characters").items.size(), 64u);
  EXPECT_EQ(out.at("characters").items.front().text, "U+00C0");
  EXPECT_EQ(postscriptNames(out), fontconfigCovering("c0-ff"));
  // Each form of a range, and one character, give the same answer.
  for (const char* range : {"c0-ff", "U+00C0-U+00FF"}) {
    EXPECT_EQ(runFontdemo({"covers", "--range", range, "--json"}).out, run.out) << range;
  }
  EXPECT_EQ(runFontdemo({"covers", "--range", "U+0915", "--json"}).out,
            runFontdemo({"covers", "\xE0\xA4\x95", "--json"}).out);
}

TEST(Covers, NothingCoveringAndBadQueriesAreTold) {
  const ToolRun none = runFontdemo({"covers", "\xF4\x8F\xBF\xBD"});  // U+10FFFD, private use
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "no font covers U+10FFFD\n");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } mistakes[] = {
      {{"covers"}, "wants TEXT or --text-file FILE"},
      {{"covers", "--range", "0100-00FF"}, "--range 0100-00FF ends before it starts"},
      {{"covers", "--range", "U+XYZ"}, "--range wants FIRST-LAST in hexadecimal"},
      {{"covers", "--range", "110000"}, "--range wants FIRST-LAST in hexadecimal"},
      {{"covers", "--range", "D800-DFFF"}, "holds no character a font could draw"},
      {{"covers", "a", "--range", "41"}, "a TEXT or --range, not both"},
      {{"covers", " \t"}, "the text holds only spaces and controls"},
  };
  for (const auto& m : mistakes) {
    const ToolRun run = runFontdemo(m.args);
    EXPECT_EQ(run.exitCode, 2) << m.message;
    EXPECT_NE(run.err.find(m.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace fontdemo_test
