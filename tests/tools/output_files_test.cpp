// What render writes: the same drawing as PNG, PDF and SVG, at the resolution
// asked for, as wide as the text, in the direction of its first strong
// character, with fallback fonts for what the chosen font lacks.
#include <gtest/gtest.h>

#include <algorithm>

#include "png_image.h"
#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

const char* const kHindiGreeting =
    "Hi \xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

PngImage rendered(const ScratchDirectory& scratch, const std::string& name,
                  const std::vector<std::string>& args) {
  const ToolRun run = runFontdemo(with(args, {"-o", scratch.path(name)}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return PngImage::read(scratch.path(name));
}

std::vector<int> glyphIDs(const std::vector<std::string>& args) {
  const ToolRun run = runFontdemo(with(args, {"--json"}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return glyphIDsOf(run.out);
}

TEST(RenderFallback, CharactersTheFontLacksComeFromAFontThatHasThem) {
  // DejaVu Sans has no Devanagari; without fallback those become glyph 0, the box.
  const std::vector<int> alone = glyphIDs({"glyphs", kHindiGreeting, "--no-fallback"});
  EXPECT_NE(std::find(alone.begin(), alone.end(), 0), alone.end());
  const std::vector<int> matched = glyphIDs({"glyphs", kHindiGreeting});
  EXPECT_EQ(std::find(matched.begin(), matched.end(), 0), matched.end());

  // The fallback draws exactly what one of the pinned faces that have
  // Devanagari draws for that run (which one is fontconfig's choice).
  ScratchDirectory scratch;
  for (const char* font : {"DejaVu Sans", "DejaVu Serif"}) {
    const std::vector<std::string> text{"render", kHindiGreeting, "--font", font};
    const PngImage byFallback = rendered(scratch, "fallback.png", text);
    const PngImage boxes = rendered(scratch, "boxes.png", with(text, {"--no-fallback"}));
    ASSERT_GT(byFallback.width, 0);
    EXPECT_NE(boxes.pixels, byFallback.pixels) << font;
    bool drawnByOne = false;
    for (const char* fallback : {"FreeSans", "FreeSerif"}) {
      const PngImage byRun =
          rendered(scratch, "run.png", with(text, {"--run", "3:6", "--font", fallback}));
      drawnByOne |= byRun.pixels == byFallback.pixels;
    }
    EXPECT_TRUE(drawnByOne) << font;
  }
}

// Compares the PDF, rasterised by poppler's cairo backend at the same
// resolution, with the PNG drawn by the same calls.
void expectPdfLooksLikePng(const std::string& dpi, int pixelsPerPoint) {
  ScratchDirectory scratch;
  const std::vector<std::string> args{
      "render", "Quartz PDF & PNG: Wavy fig", "--size", "20", "--width", "150", "--dpi", dpi};
  const PngImage png = rendered(scratch, "text.png", args);
  ASSERT_EQ(runFontdemo(with(args, {"-o", scratch.path("text.pdf")})).exitCode, 0);
  const ToolRun raster = runProgram({"pdftocairo", "-png", "-singlefile", "-r", dpi,
                                     scratch.path("text.pdf"), scratch.path("pdf")});
  ASSERT_EQ(raster.exitCode, 0) << raster.err;
  const PngImage pdf = PngImage::read(scratch.path("pdf.png"));
  ASSERT_EQ(pdf.width, png.width) << dpi << " dpi";
  ASSERT_EQ(pdf.height, png.height) << dpi << " dpi";
  // Two rasterisers agree but for anti-aliasing at the edges of the glyphs;
  // a glyph moved, lost or of another size differs far more.
  double inked = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) inked += png.ink(x, y) > 128;
  }
  EXPECT_GT(inked, 0.02 * png.width * png.height);
  // Over blocks of a point: about 0 at 72 dpi and 1.6 at 288 dpi, where the
  // same text in DejaVu Sans Condensed differs by 33.
  EXPECT_LT(meanInkDifference(png, pdf, pixelsPerPoint), 5.0) << dpi << " dpi";
}

TEST(RenderFormats, ThePdfRasterisedLooksLikeThePngAt72And288Dpi) {
  expectPdfLooksLikePng("72", 1);
  expectPdfLooksLikePng("288", 4);
}

TEST(RenderFormats, TheSvgIsWellFormedAndUsesAGlyphForEachLetter) {
  ScratchDirectory scratch;
  ASSERT_EQ(runFontdemo({"render", "Hello", "-o", scratch.path("text.svg")}).exitCode, 0);
  const ToolRun lint = runProgram({"xmllint", "--noout", scratch.path("text.svg")});
  EXPECT_EQ(lint.exitCode, 0) << lint.err;
  const std::string svg = readFile(scratch.path("text.svg"));
  size_t uses = 0;
  for (size_t at = svg.find("xlink:href=\"#glyph"); at != std::string::npos;
       at = svg.find("xlink:href=\"#glyph", at + 1)) {
    ++uses;
  }
  EXPECT_EQ(uses, 5u);
}

TEST(RenderFormats, ThePngHasTheDpiAndMarginAskedForAndFitsTheText) {
  ScratchDirectory scratch;
  const PngImage one = rendered(scratch, "a.png", {"render", "a", "--margin", "0"});
  const PngImage four =
      rendered(scratch, "b.png", {"render", "a", "--margin", "0", "--dpi", "288"});
  // Fitted: one letter at 12 pt, not the old fixed 420 pixels.
  EXPECT_LT(one.width, 12);
  EXPECT_GT(one.width, 3);
  EXPECT_NEAR(four.width, 4 * one.width, 4);
  EXPECT_NEAR(four.height, 4 * one.height, 4);
  // Rasterised at that resolution, not scaled up: edges stay as sharp.
  int partial = 0;
  for (int y = 0; y < four.height; ++y) {
    for (int x = 0; x < four.width; ++x) partial += four.ink(x, y) > 40 && four.ink(x, y) < 215;
  }
  int inked = 0;
  for (int y = 0; y < four.height; ++y) {
    for (int x = 0; x < four.width; ++x) inked += four.ink(x, y) >= 215;
  }
  EXPECT_LT(partial, inked);

  const PngImage clear = rendered(scratch, "c.png", {"render", "a", "--background", "transparent"});
  EXPECT_EQ(clear.alpha(0, 0), 0);
  const PngImage tinted = rendered(scratch, "d.png", {"render", "a", "--background", "ff000080"});
  EXPECT_NEAR(tinted.alpha(0, 0), 128, 1);
}

TEST(RenderDirection, TheFirstStrongCharacterChoosesTheParagraphDirection) {
  ScratchDirectory scratch;
  const auto imageLeft = [&](const std::vector<std::string>& more) {
    const ToolRun run = runFontdemo(with({"render", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc", "-o",
                                          scratch.path("x.png"), "--width", "300", "--json"},
                                         more));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return parseJson(run.out).at("lines").items.at(0).at("measureTextImage").at("left").number;
  };
  EXPECT_GT(imageLeft({}), 150);        // Hebrew first: flush right
  EXPECT_LT(imageLeft({"--ltr"}), 50);  // told otherwise
  EXPECT_GT(imageLeft({"--rtl"}), 150);
}

// Lines with a vertical run run down the page, the first at the right;
// a run's --vertical makes its lines vertical.
TEST(RenderVertical, VerticalLinesStandSideBySideFromTheRight) {
  ScratchDirectory scratch;
  const ToolRun run = runFontdemo({"render", "Vertical lines of text", "--vertical", "--width",
                                   "90", "--margin", "10", "-o", scratch.path("v.png"), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json out = parseJson(run.out);
  const std::vector<Json>& lines = out.at("lines").items;
  ASSERT_GE(lines.size(), 2u);
  const double height = out.at("height").number, width = out.at("width").number;
  EXPECT_GT(height, width);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Json& line = lines[i];
    EXPECT_EQ(line.at("y").number, height - 10);
    if (i > 0) {
      EXPECT_LT(line.at("x").number, lines[i - 1].at("x").number);
    }
    const Json& image = line.at("measureTextImage");
    EXPECT_GT(image.at("height").number, 2 * image.at("width").number);
    EXPECT_GE(image.at("left").number, 0);
    EXPECT_LE(image.at("left").number + image.at("width").number, width);
  }

  // Upright CJK fills its em box: at the default spacing, columns still
  // leave white between them.
  const ToolRun cjk = runFontdemoWithFonts(
      kCjkFontsConf,
      {"render", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE7\xB8\xA6", "--font",
       "Noto Sans CJK JP", "--vertical", "--width", "40", "-o", scratch.path("cjk.png"), "--json"});
  ASSERT_EQ(cjk.exitCode, 0) << cjk.err;
  const Json cjkOut = parseJson(cjk.out);
  const std::vector<Json>& columns = cjkOut.at("lines").items;
  ASSERT_GE(columns.size(), 2u);
  for (size_t i = 1; i < columns.size(); ++i) {
    const Json& right = columns[i - 1].at("measureTextImage");
    const Json& left = columns[i].at("measureTextImage");
    EXPECT_GE(right.at("left").number - (left.at("left").number + left.at("width").number), 2)
        << "columns " << i - 1 << " and " << i << " touch";
  }

  const PngImage flat = rendered(scratch, "flat.png", {"render", "ab cd"});
  const PngImage turned =
      rendered(scratch, "turned.png", {"render", "ab cd", "--run", "3:2", "--vertical"});
  EXPECT_GT(flat.width, flat.height);
  EXPECT_GT(turned.height, turned.width);
}

}  // namespace
}  // namespace fontdemo_test

namespace fontdemo_test {
namespace {

TEST(RenderRuns, ARunsOptionsStyleThatRunAlone) {
  ScratchDirectory scratch;
  const PngImage plain = rendered(scratch, "plain.png", {"render", "H   H"});
  for (const char* option : {"--bold", "--italic", "--underline"}) {
    const PngImage styled =
        rendered(scratch, "styled.png", {"render", "H   H", "--run", "4:1", option});
    ASSERT_EQ(styled.height, plain.height) << option;
    bool firstSame = true, lastSame = true;
    for (int y = 0; y < plain.height; ++y) {
      for (int x = 0; x < 20; ++x) firstSame &= styled.ink(x, y) == plain.ink(x, y);
      for (int x = plain.width / 2; x < std::min(plain.width, styled.width); ++x) {
        lastSame &= styled.ink(x, y) == plain.ink(x, y);
      }
    }
    EXPECT_TRUE(firstSame) << option << " reached the first H";
    EXPECT_FALSE(lastSame) << option << " left the last H as it was";
  }
}

}  // namespace
}  // namespace fontdemo_test
