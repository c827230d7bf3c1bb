// Every name that `fonts` and `families` print finds its font in every command
// that takes a font, exactly and without regard to case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

// The names fonts and families print, each once.
std::vector<std::string> printedNames() {
  // The set drops repeats and sorts the rest, so a family name shared by several faces is tried
  // once and the runs come in a fixed order.
  std::set<std::string> names;
  const Json fonts = parseJson(runFontdemo({"fonts", "--json"}).out);
  for (const Json& font : fonts.items) {
    for (const char* key : {"name", "postscriptName", "family"}) {
      // at throws when a key is absent, so each font must carry all three keys, but a value that
      // is not a string is passed over.
      if (font.at(key).kind == Json::Kind::String) names.insert(font.at(key).text);
    }
  }
  const Json families = parseJson(runFontdemo({"families", "--json"}).out);
  for (const Json& family : families.items) {
    if (family.at("name").kind == Json::Kind::String) names.insert(family.at("name").text);
  }
  return {names.begin(), names.end()};
}

// Puts the font where the command expects it, behind --font or as a bare word. render and specimen
// must also write an image, and each run overwrites the x.png of the one before.
std::vector<std::string> commandUsing(const std::string& command, const std::string& font,
                                      const ScratchDirectory& scratch) {
  if (command == "render") return {"render", "Ag", "-o", scratch.path("x.png"), "--font", font};
  if (command == "specimen") return {"specimen", font, "-o", scratch.path("x.png")};
  if (command == "glyphs") return {"glyphs", "Ag", "--font", font};
  if (command == "style") return {"style", "--font", font};
  if (command == "outline") return {"outline", "--font", font, "--char", "A"};
  return {command, font};  // names, metrics
}

class FontNames : public ::testing::TestWithParam<const char*> {};

TEST_P(FontNames, EveryPrintedNameFindsAFont) {
  const std::vector<std::string> names = printedNames();
  // Without this an empty listing would skip the loop and pass with nothing checked.
  ASSERT_GT(names.size(), 40u);  // the pinned fonts' full, PostScript and family names
  ScratchDirectory scratch;
  for (const std::string& name : names) {
    const ToolRun run = runFontdemo(commandUsing(GetParam(), name, scratch));
    EXPECT_EQ(run.exitCode, 0) << GetParam() << " --font \"" << name << "\": " << run.err;
  }
}

// A command without a branch of its own in commandUsing gets the font as its single word, so one
// added here that wants --font needs a branch there too.
INSTANTIATE_TEST_SUITE_P(EveryCommand, FontNames,
                         ::testing::Values("render", "glyphs", "style", "outline", "names",
                                           "metrics", "specimen"));

std::string lowercase(std::string text) {
  // The inner cast matters for UTF-8 names: std::tolower is undefined for a negative char other
  // than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool hasRecord(const Json& records, const std::string& text) {
  return std::any_of(records.items.begin(), records.items.end(), [&](const Json& record) {
    return record.at("text").kind == Json::Kind::String && record.at("text").text == text;
  });
}

// Plain TEST does not use the fixture above, whose tests run under the suite name
// EveryCommand/FontNames.
TEST(FontNames, ANameFindsTheFontThatHasItAndCaseDoesNotMatter) {
  for (const std::string& name : printedNames()) {
    const ToolRun exact = runFontdemo({"names", name, "--json"});
    ASSERT_EQ(exact.exitCode, 0) << name;
    // Exit code 0 alone would also accept some substitute font, so the name asked for must be
    // among the records of the font found.
    EXPECT_TRUE(hasRecord(parseJson(exact.out), name)) << name << " found a font without the name";
    const ToolRun folded = runFontdemo({"names", lowercase(name), "--json"});
    // Comparing the whole output proves that both spellings reach the same font.
    EXPECT_EQ(folded.out, exact.out) << lowercase(name);
  }
}

// name, style options, the full name of the face they should find
struct FaceCase {
  const char* name;
  std::vector<std::string> style;
  const char* face;
};

TEST(FontNames, AFamilyNameGivesTheFaceBoldAndItalicPick) {
  const FaceCase cases[] = {
      {"DejaVu Serif", {}, "DejaVu Serif"},
      {"DejaVu Serif", {"--bold"}, "DejaVu Serif Bold"},
      {"DejaVu Serif", {"--italic"}, "DejaVu Serif Italic"},
      {"dejavu serif", {"--bold", "--italic"}, "DejaVu Serif Bold Italic"},
      {"FreeSans", {"--italic"}, "FreeSans Oblique"},
      {"FREEMONO", {"--bold"}, "FreeMono Bold"},
  };
  for (const FaceCase& c : cases) {
    std::vector<std::string> args{"names", c.name, "--json"};
    // The fourth case becomes: names "dejavu serif" --json --bold --italic.
    args.insert(args.end(), c.style.begin(), c.style.end());
    const ToolRun run = runFontdemo(args);
    ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
    // The face is recognised by its full name, which need not repeat the option's word: --italic
    // finds "FreeSans Oblique".
    EXPECT_TRUE(hasRecord(parseJson(run.out), c.face)) << c.name << " did not find " << c.face;
  }
}

TEST(FontNames, AFontFileIsActivatedForTheRunAndUsed) {
  // A copy, so that the file is not one the catalogue already has.
  ScratchDirectory scratch;
  const std::string file = scratch.path("Mono.ttf");
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", file);
  const ToolRun run = runFontdemo({"names", "--font-file", file, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(hasRecord(parseJson(run.out), "DejaVu Sans Mono"));
  // The file holds one face, so index 1 selects nothing and is refused with 2.
  EXPECT_EQ(runFontdemo({"glyphs", "a", "--font-file", file, "--face-index", "1"}).exitCode, 2);
}

}  // namespace
}  // namespace fontdemo_test
