// fontdemo on fonts whose one character map is a Macintosh cmap (made by
// tests/fonts/make_mac_cmap_fonts.py): their glyphs, through the plugin, are
// those of the Mac character set's codes, and the specimen names them by
// their Mac Turkish records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

std::vector<int> glyphIDs(const std::vector<std::string>& args) {
  const ToolRun run = runFontdemo(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return glyphIDsOf(run.out);
}

// Glyphs 2, 6 and 7 of the font are A, g with breve and dotless i; Mac
// Turkish has no euro sign.
TEST(CharacterMaps, GlyphsOfAMacTurkishFont) {
  const std::string text = "A\xC4\x9F\xC4\xB1\xE2\x82\xAC";  // Ağı€
  EXPECT_EQ(
      glyphIDs({"glyphs", text, "--font-file", TEST_MAC_TURKISH_FONT, "--no-fallback", "--json"}),
      (std::vector<int>{2, 6, 7, 0}));
  const std::vector<int> matched =
      glyphIDs({"glyphs", text, "--font-file", TEST_MAC_TURKISH_FONT, "--json"});
  ASSERT_EQ(matched.size(), 4u);
  EXPECT_NE(matched[3], 0);  // from another font
}

TEST(CharacterMaps, TheSpecimenOfAMacTurkishFontNamesItAndShowsItsLetters) {
  ScratchDirectory scratch;
  const ToolRun run = runFontdemo({"specimen", "--font-file", TEST_MAC_TURKISH_FONT, "-o",
                                   scratch.path("sheet.png"), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json sheet = parseJson(run.out);
  EXPECT_EQ(sheet.at("fullName").text,
            "Test Mac Turkish Do\xC4\x9F"
            "al");
  EXPECT_EQ(sheet.at("style").text,
            "Do\xC4\x9F"
            "al");
  const std::vector<int> sample = glyphIDs({"glyphs", sheet.at("sentence").text, "--font-file",
                                            TEST_MAC_TURKISH_FONT, "--no-fallback", "--json"});
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ(std::count(sample.begin(), sample.end(), 0), 0) << sheet.at("sentence").text;
}

}  // namespace
}  // namespace fontdemo_test
