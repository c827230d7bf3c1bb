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
  // A set, because one string often turns up more than once: a family name comes from each font of
  // the family and again from families. It also sorts the names, so the runs come in the same
  // order each time.
  std::set<std::string> names;
  const Json fonts = parseJson(runFontdemo({"fonts", "--json"}).out);
  for (const Json& font : fonts.items) {
    for (const char* key : {"name", "postscriptName", "family"}) {
      // A key may hold something other than a string. Such a value is passed over, since there is
      // no name in it to look up.
      if (font.at(key).kind == Json::Kind::String) names.insert(font.at(key).text);
    }
  }
  const Json families = parseJson(runFontdemo({"families", "--json"}).out);
  for (const Json& family : families.items) {
    if (family.at("name").kind == Json::Kind::String) names.insert(family.at("name").text);
  }
  return {names.begin(), names.end()};
}

// Builds the arguments that make a command use the font, since the commands take it differently:
// after --font, or as the first word for specimen, names and metrics. Those that write an image
// reuse one scratch file, each run replacing the last.
std::vector<std::string> commandUsing(const std::string& command, const std::string& font,
                                      const ScratchDirectory& scratch) {
  if (command == "render") return {"render", "Ag", "-o", scratch.path("x.png"), "--font", font};
  if (command == "specimen") return {"specimen", font, "-o", scratch.path("x.png")};
  if (command == "glyphs") return {"glyphs", "Ag", "--font", font};
  if (command == "style") return {"style", "--font", font};
  if (command == "outline") return {"outline", "--font", font, "--char", "A"};
  return {command, font};  // names, metrics
}

// The parameter is the command's name. GoogleTest registers these tests under
// EveryCommand/FontNames, so the plain TESTs below can use the suite name FontNames without
// sharing this fixture.
class FontNames : public ::testing::TestWithParam<const char*> {};

TEST_P(FontNames, EveryPrintedNameFindsAFont) {
  const std::vector<std::string> names = printedNames();
  // The loop below would pass without checking anything if no names were printed, so a short list
  // ends the test here.
  ASSERT_GT(names.size(), 40u);  // the pinned fonts' full, PostScript and family names
  ScratchDirectory scratch;
  for (const std::string& name : names) {
    const ToolRun run = runFontdemo(commandUsing(GetParam(), name, scratch));
    // EXPECT, not ASSERT, so that one run reports every name the command fails to find.
    EXPECT_EQ(run.exitCode, 0) << GetParam() << " --font \"" << name << "\": " << run.err;
  }
}

// A command added here needs a line in commandUsing too if it does not take the font as its first
// word.
INSTANTIATE_TEST_SUITE_P(EveryCommand, FontNames,
                         ::testing::Values("render", "glyphs", "style", "outline", "names",
                                           "metrics", "specimen"));

// Works byte by byte, so in the C locale only A to Z change. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which bytes of UTF-8 can be where char is
// signed.
std::string lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True if a name record's text is exactly this one, case included. Records whose text is not a
// string are skipped.
bool hasRecord(const Json& records, const std::string& text) {
  return std::any_of(records.items.begin(), records.items.end(), [&](const Json& record) {
    return record.at("text").kind == Json::Kind::String && record.at("text").text == text;
  });
}

// An exit code of 0 would also come from finding the wrong font, so the test asks the found font
// for its own name records and looks for the requested name among them.
TEST(FontNames, ANameFindsTheFontThatHasItAndCaseDoesNotMatter) {
  for (const std::string& name : printedNames()) {
    const ToolRun exact = runFontdemo({"names", name, "--json"});
    ASSERT_EQ(exact.exitCode, 0) << name;
    EXPECT_TRUE(hasRecord(parseJson(exact.out), name)) << name << " found a font without the name";
    const ToolRun folded = runFontdemo({"names", lowercase(name), "--json"});
    // Comparing the whole output shows that the lowercase name reached the same records. A failed
    // lookup would differ as well, so its exit code needs no check of its own.
    EXPECT_EQ(folded.out, exact.out) << lowercase(name);
  }
}

// name, style options, the full name of the face they should find
struct FaceCase {
  const char* name;
  std::vector<std::string> style;
  const char* face;
};

// The full name in the last column tells the faces of one family apart. FreeSans shows that
// --italic also picks a face called Oblique, and two rows vary the case of the family name.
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
    args.insert(args.end(), c.style.begin(), c.style.end());
    const ToolRun run = runFontdemo(args);
    ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
    EXPECT_TRUE(hasRecord(parseJson(run.out), c.face)) << c.name << " did not find " << c.face;
  }
}

// A name no font carries, as people type it, and what standard error says of
// the face it found.
struct TypedName {
  // The first element is the name and is used in the failure messages, so it must be there. A
  // style may be part of it, as in "serif:bold", or follow as an option.
  std::vector<std::string> args;  // the name and style options
  const char* face;               // the full name of the face it should find
  // Compared as a substring, so a row may give the whole sentence or only the part that matters to
  // it.
  const char* said;
};

TEST(FontNames, ANameAsPeopleTypeItFindsTheFaceFontconfigSubstitutesAndSaysWhy) {
  const TypedName cases[] = {
      {{"Times New Roman"},
       "FreeSerif",
       "using FreeSerif for \"Times New Roman\" (fontconfig substitutes FreeSerif for Times New "
       "Roman)\n"},
      {{"Times New Roman:bold"}, "FreeSerif Bold", "using FreeSerif Bold for"},
      {{"times new roman", "--italic"}, "FreeSerif Italic", "using FreeSerif Italic for"},
      {{"serif"}, "DejaVu Serif", "using DejaVu Serif for \"serif\" (fontconfig's serif family)"},
      {{"sans-serif:bold"}, "DejaVu Sans Bold", "(fontconfig's sans-serif family)"},
      {{"DejaVu Serif:bold:italic"},
       "DejaVu Serif Bold Italic",
       "using DejaVu Serif Bold Italic for \"DejaVu Serif:bold:italic\" (fontconfig's face of the "
       "family)"},
      {{"DejaVu"},
       "DejaVu Math TeX Gyre",
       "for \"DejaVu\" (the first of 7 families whose names go on from it: Math TeX Gyre, Sans, "
       "Sans Condensed, Sans Light, Sans Mono, Serif, Serif Condensed)"},
  };
  for (const TypedName& c : cases) {
    std::vector<std::string> args{"names"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--json");
    // The remark about the substitution goes to standard error, so standard output remains plain
    // JSON that can be parsed below.
    const ToolRun run = runFontdemoWithFonts(kAliasFontsConf, args);
    ASSERT_EQ(run.exitCode, 0) << c.args[0] << ": " << run.err;
    EXPECT_TRUE(hasRecord(parseJson(run.out), c.face)) << c.args[0] << " did not find " << c.face;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.args[0] << " said: " << run.err;
  }
  // A name fontconfig has no alias for is not some other font.
  const ToolRun unknown = runFontdemoWithFonts(kAliasFontsConf, {"names", "Frobnicate"});
  // A well-formed request for a font that does not exist exits with 1. Exit code 2 is for
  // arguments that are wrong in themselves, like the face index in the next test.
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("no font named \"Frobnicate\""), std::string::npos) << unknown.err;
  // Names that fonts carry say nothing.
  EXPECT_EQ(runFontdemoWithFonts(kAliasFontsConf, {"names", "FreeSerif"}).err, "");
}

TEST(FontNames, AFontFileIsActivatedForTheRunAndUsed) {
  // A copy, so that the file is not one the catalogue already has.
  ScratchDirectory scratch;
  const std::string file = scratch.path("Mono.ttf");
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", file);
  const ToolRun run = runFontdemo({"names", "--font-file", file, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(hasRecord(parseJson(run.out), "DejaVu Sans Mono"));
  // Faces are counted from 0 and this file holds just one, so index 1 is out of range and is
  // refused as a usage error.
  EXPECT_EQ(runFontdemo({"glyphs", "a", "--font-file", file, "--face-index", "1"}).exitCode, 2);
}

}  // namespace
}  // namespace fontdemo_test
