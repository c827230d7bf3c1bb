// Texts longer than one surface holds: a PDF takes as many pages as the text
// needs, lines laid out page by page and never cut by a page's edge; a PNG or
// SVG that would pass the platform's largest surface is refused before
// anything is drawn, with what would fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

// Numbered lines, so that each page's text shows which lines it holds.
std::string numberedLines(int count) {
  std::string text;
  // The last line ends in a line break too, yet the tests expect exactly count lines: that break
  // must not open an empty line of its own.
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + " of the text\n";
  return text;
}

// The count as pdfinfo reports it, independent of what fontdemo says. It is -1 when the label is
// not found, which no real page count equals, so the comparison fails. The 6 skips "Pages:", and
// stoi skips the spaces after it.
int pdfPages(const std::string& path) {
  const ToolRun info = runProgram({"pdfinfo", path});
  const size_t at = info.out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

// The text of one page, counted from 1. Giving the same number as first and last page keeps the
// neighbours out, and the final "-" sends the text to standard output.
std::string pageText(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  return runProgram({"pdftotext", "-f", number, "-l", number, "-layout", path, "-"}).out;
}

TEST(LongTexts, APdfTakesAsManyPagesAsTheTextNeedsAndNoPageCutsALine) {
  ScratchDirectory scratch;
  const std::string pdf = scratch.path("long.pdf");
  const ToolRun run = runFontdemo(
      {"render", "--text-file", "-", "--page", "300x200", "--margin", "20", "-o", pdf, "--json"},
      numberedLines(40));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json out = parseJson(run.out);
  const std::vector<Json>& lines = out.at("lines").items;
  ASSERT_EQ(lines.size(), 40u);
  const int pages = static_cast<int>(out.at("pages").number);
  // The page leaves 200 - 2 * 20 = 160 pt for lines. At about 14 pt a line (the refusals below
  // give 33545 pt for 2400 lines) that is 11 lines a page, so 40 lines need a fourth page.
  EXPECT_GT(pages, 3);
  EXPECT_EQ(pdfPages(pdf), pages);
  EXPECT_EQ(out.at("width").number, 300);
  EXPECT_EQ(out.at("height").number, 200);
  int page = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Json& line = lines[i];
    // y is the baseline, measured up from the bottom of the page: the line reaches from y -
    // descent to y + ascent. The 0.01 allows for rounding.
    const double y = line.at("y").number, ascent = line.at("measureText").at("ascent").number,
                 descent = line.at("measureText").at("descent").number;
    // Within the page and its margins, the next page starting at the top.
    EXPECT_GE(y - descent, 20 - 0.01) << "line " << i + 1;
    EXPECT_LE(y + ascent, 200 - 20 + 0.01) << "line " << i + 1;
    const int onPage = static_cast<int>(line.at("page").number);
    // Pages count from 0 here. A line is on the page of the line before it or on the next one, so
    // no page is skipped and none is returned to.
    EXPECT_TRUE(onPage == page || onPage == page + 1) << "line " << i + 1;
    // Within a page y falls from line to line, so a line that opens a new page must stand higher
    // than the one before it.
    if (onPage != page && i > 0) {
      EXPECT_GT(y, lines[i - 1].at("y").number);
    }
    page = onPage;
    // The PDF's page holds the line's text.
    const std::string text = "line " + std::to_string(i + 1) + " of the text";
    EXPECT_NE(pageText(pdf, onPage + 1).find(text), std::string::npos) << text;
  }
  // The last line stands on the last page, so no blank page trails the text.
  EXPECT_EQ(page + 1, pages);
  // A4 and letter by name; lines as wide as the page less its margins.
  for (const auto& [name, width, height] :
       {std::tuple{"a4", 595.28, 841.89}, std::tuple{"LETTER", 612.0, 792.0}}) {
    const ToolRun paper = runFontdemo({"render", "a b c", "--page", name, "-o", pdf, "--json"});
    ASSERT_EQ(paper.exitCode, 0) << paper.err;
    const Json json = parseJson(paper.out);
    // With no --margin given, 10 pt are kept at each side: 612 - 20 = 592 pt for letter.
    EXPECT_NEAR(json.at("lineWidth").number, width - 20, 0.01) << name;
    EXPECT_EQ(pdfPages(pdf), 1);
    // The height is cut to whole points, 841.89 to 841, so that the search does not depend on the
    // decimals pdfinfo prints.
    EXPECT_NE(runProgram({"pdfinfo", pdf}).out.find(std::to_string(static_cast<int>(height))),
              std::string::npos)
        << name;
  }
}

TEST(LongTexts, VerticalColumnsFillPagesFromTheRight) {
  ScratchDirectory scratch;
  const ToolRun run = runFontdemo({"render", "--text-file", "-", "--vertical", "--page", "200x300",
                                   "-o", scratch.path("v.pdf"), "--json"},
                                  numberedLines(30));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json out = parseJson(run.out);
  EXPECT_GT(out.at("pages").number, 1);
  EXPECT_EQ(pdfPages(scratch.path("v.pdf")), out.at("pages").number);
  for (const Json& line : out.at("lines").items) {
    // For a column x takes the part of the baseline: ascent reaches to its right and descent to
    // its left. Both must stay between 10 and 190 on a page 200 wide.
    const double x = line.at("x").number, ascent = line.at("measureText").at("ascent").number,
                 descent = line.at("measureText").at("descent").number;
    EXPECT_GE(x - descent, 10 - 0.01);
    EXPECT_LE(x + ascent, 200 - 10 + 0.01);
  }
}

// A command that must fail: input is what it reads from standard input, and message is a part of
// what it must print as its error.
struct Refusal {
  std::vector<std::string> args;
  std::string input;
  const char* message;
};

TEST(LongTexts, ASurfaceBeyondTheLargestIsRefusedBeforeDrawingWithWhatWouldFit) {
  ScratchDirectory scratch;
  const std::string png = scratch.path("x.png"), svg = scratch.path("x.svg"),
                    pdf = scratch.path("x.pdf");
  const std::string tall = numberedLines(2400);
  // The limits quoted take off the default margins of 10 pt a side. At 144 dpi a point is 2
  // pixels, so 32767 pixels are 16383.5 pt, and less 20 that gives the 16363 of --width. Likewise
  // a 100 pt page has room for 80 pt, and A4's 595.28 pt leave 575.28.
  const Refusal refusals[] = {
      {{"render", "--text-file", "-", "-o", png},
       tall,
       "the text's 2400 lines need 33545 pt and a PNG at 72 dpi has at most 32767 pixels a side: a "
       "PDF with "
       "--page takes as many pages as the text needs"},
      {{"render", "--text-file", "-", "-o", svg}, tall, "an SVG has at most 32767 points a side"},
      {{"render", "--text-file", "-", "-o", pdf},
       tall,
       "a PDF page has at most 32767 points a side: --page a4, letter or WIDTHxHEIGHT lays them "
       "out"},
      {{"render", "A", "--size", "32767", "-o", pdf},
       "",
       "a line is 38142.8 pt tall and a PDF page has at most 32767 points a side: the largest "
       "--size that fits is 28131.6"},
      {{"render", "A", "--size", "1000", "--dpi", "2400", "-o", png},
       "",
       "a PNG at 2400 dpi has at most 32767 pixels a side: the largest --size that fits is"},
      {{"render", "A", "--size", "100", "--page", "100x100", "-o", pdf},
       "",
       "a line is 116.4 pt tall and the page has room for 80 pt: the largest --size that fits is "
       "68.7"},
      {{"render", "a b", "--width", "30000", "--dpi", "144", "-o", png},
       "",
       "--width can be at most 16363"},
      {{"render", "a", "--page", "a4", "-o", png}, "", "--page makes the pages of a PDF"},
      {{"render", "a", "--page", "a5", "-o", pdf}, "", "--page wants a4, letter or WIDTHxHEIGHT"},
      {{"render", "a", "--page", "a4", "--width", "600", "-o", pdf},
       "",
       "--width 600 is wider than the page's 575.28 pt within its margins"},
  };
  for (const Refusal& r : refusals) {
    const ToolRun run = runFontdemo(r.args, r.input);
    EXPECT_EQ(run.exitCode, 2) << r.message;
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    // All three files are looked for whichever one the case names. No case may write any, so a
    // file found here comes from a command that drew before it refused.
    for (const std::string& file : {png, svg, pdf}) {
      EXPECT_FALSE(std::filesystem::exists(file)) << r.message << ": " << file << " was written";
    }
  }
  // The size that message gives is drawn.
  const ToolRun fits = runFontdemo({"render", "A", "--size", "28131.6", "-o", pdf});
  EXPECT_EQ(fits.exitCode, 0) << fits.err;
}

}  // namespace
}  // namespace fontdemo_test
