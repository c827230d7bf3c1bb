// fontdemo specimen: a sheet of paper-sized pages that shows any script with
// a sample the font covers, says honestly how many characters it covers and
// shows, and keeps within the page's margins.
#include <gtest/gtest.h>

#include <algorithm>

#include "png_image.h"
#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

// Runs the command, writing into the scratch directory, and returns its JSON. Options in more come
// after the fixed ones; an empty fontsConf means the fonts the tests normally use. A failed run is
// only recorded, so parseJson still reads whatever was printed and throws if that is not JSON.
Json specimen(const ScratchDirectory& scratch, const std::vector<std::string>& more,
              const std::string& file = "sheet.png", const std::string& fontsConf = "") {
  std::vector<std::string> args{"specimen", "-o", scratch.path(file), "--json"};
  args.insert(args.end(), more.begin(), more.end());
  const ToolRun run = fontsConf.empty() ? runFontdemo(args) : runFontdemoWithFonts(fontsConf, args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return parseJson(run.out);
}

// The glyph IDs the font gives the text by itself.
std::vector<int> ownGlyphs(const std::string& font, const std::string& text,
                           const std::string& fontsConf) {
  // Without --no-fallback another font would fill the gaps, and a character this font lacks would
  // not show up as glyph 0.
  const std::vector<std::string> args{"glyphs", text, "--font", font, "--no-fallback", "--json"};
  const ToolRun run = fontsConf.empty() ? runFontdemo(args) : runFontdemoWithFonts(fontsConf, args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return glyphIDsOf(run.out);
}

TEST(Specimen, TheSampleIsInTheScriptTheFontCoversAndHasNoMissingGlyph) {
  ScratchDirectory scratch;
  const struct {
    const char* font;
    std::string fontsConf;
    const char* script;
  } cases[] = {
      {"FreeSerif", "", "Latin"},
      {"Noto Sans CJK JP", kCjkFontsConf, "Han"},
  };
  for (const auto& c : cases) {
    const Json sheet = specimen(scratch, {c.font}, "sheet.png", c.fontsConf);
    EXPECT_EQ(sheet.at("sample").text, c.script);
    // The sentence the sheet reports is set again in the same font with the same configuration,
    // which checks the sample against the font and not against the sheet's own claim.
    const std::vector<int> glyphs = ownGlyphs(c.font, sheet.at("sentence").text, c.fontsConf);
    // An empty list has no zeros either and would pass the count below.
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(std::count(glyphs.begin(), glyphs.end(), 0), 0) << c.script << " sample has a box";
  }
  // --sentence still chooses the waterfall's text.
  EXPECT_EQ(specimen(scratch, {"FreeSans", "--sentence", "abc"}).at("sample").text, "--sentence");
}

TEST(Specimen, TheCaptionCountsEveryCharacterTheFontCoversAndThoseShown) {
  ScratchDirectory scratch;
  const Json page = specimen(scratch, {"FreeSerif"});
  const double covered = page.at("characters").number;
  EXPECT_GT(covered, 5000);  // FreeSerif covers thousands; 288 was a cap
  EXPECT_GT(page.at("shown").number, 0);
  // One page cannot show all that the font covers, so the caption's two numbers must differ here;
  // with --all, below, they must agree.
  EXPECT_LT(page.at("shown").number, covered);
  EXPECT_EQ(page.at("pages").number, 1);

  const Json all = specimen(scratch, {"FreeSerif", "--all"}, "all.pdf");
  EXPECT_EQ(all.at("shown").number, covered);
  EXPECT_GT(all.at("pages").number, 10);
  const std::string info = runProgram({"pdfinfo", scratch.path("all.pdf")}).out;
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // The page count is read from the PDF as well, so that the JSON cannot promise pages the file
  // lacks.
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), all.at("pages").number);
  // One page of A4 without --all, of letter on asking.
  EXPECT_EQ(page.at("width").number, 596);
  EXPECT_EQ(page.at("height").number, 842);
  const Json letter = specimen(scratch, {"FreeSerif", "--page", "letter"});
  EXPECT_EQ(letter.at("width").number, 612);
  EXPECT_EQ(letter.at("height").number, 792);
  // A PNG holds a single page, so --all is refused for it with status 2.
  const ToolRun png = runFontdemo({"specimen", "FreeSerif", "--all", "-o", scratch.path("a.png")});
  EXPECT_EQ(png.exitCode, 2);
  EXPECT_NE(png.err.find("--all takes as many pages as the characters need"), std::string::npos);
}

// The labels of the metrics guides stand a line apart, each at or below its
// guide, whatever the font's metrics.
TEST(Specimen, TheGuidesLabelsNeverOverlap) {
  ScratchDirectory scratch;
  for (const char* font : {"FreeSerif", "FreeMono", "DejaVu Sans", "DejaVu Math TeX Gyre"}) {
    const Json sheet = specimen(scratch, {font, "--sentence", "Hxbgp"});
    const std::vector<Json>& guides = sheet.at("guides").items;
    // The loop below would pass on an empty list, so the number of guides is settled first.
    ASSERT_EQ(guides.size(), 5u) << font;
    for (size_t i = 0; i < guides.size(); ++i) {
      // Positions grow down the page: at or below the guide means a number at least as large.
      EXPECT_GE(guides[i].at("label").number, guides[i].at("at").number) << font;
      if (i > 0) {
        // A line is 7 * 1.2 = 8.4. Where two guides lie closer than that, the lower label has to
        // move further down from its own guide.
        EXPECT_GE(guides[i].at("label").number - guides[i - 1].at("label").number, 7 * 1.2)
            << font << ": " << guides[i - 1].at("name").text << " and "
            << guides[i].at("name").text;
      }
    }
  }
}

TEST(Specimen, NothingReachesIntoTheRightMargin) {
  ScratchDirectory scratch;
  for (const std::vector<std::string>& font : {std::vector<std::string>{"FreeSerif"},
                                               {"DejaVu Sans", "--sentence",
                                                "A sentence far too long for one line at any of "
                                                "the larger sizes of the waterfall"}}) {
    // Run for the file it writes, sheet.png by default; the JSON is not needed.
    specimen(scratch, font);
    const PngImage sheet = PngImage::read(scratch.path("sheet.png"));
    // The columns looked at below are counted from the right edge, so the width must be that of
    // the A4 sheet first.
    ASSERT_EQ(sheet.width, 596);
    for (int y = 0; y < sheet.height; ++y) {
      // The last 30 columns, 566 to 595, must be blank from top to bottom. The assertion ends the
      // test at the first inked pixel, which would otherwise be reported by the thousand.
      for (int x = sheet.width - 30; x < sheet.width; ++x) {
        ASSERT_EQ(sheet.ink(x, y), 0) << font[0] << ": ink at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace fontdemo_test
