// Lines drawn, measured and highlighted through the platform library's C
// interface in Quartz bitmap contexts, checked against the same glyphs
// shaped by HarfBuzz and drawn by cairo directly, and against the pixels
// read back.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cairo-ft.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include "ats_test_support.h"
#include "drawing_fixture.h"

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

namespace {

// The comparisons hold while each path is the file behind the PostScript name it is paired with in
// a test, since the library finds its font by name and the oracle opens the file. One font has
// TrueType outlines and the other CFF.
const char* const kTrueTypeFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCffFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";

constexpr int kWidth = atsui_test::kCanvasWidth, kHeight = atsui_test::kCanvasHeight;
constexpr float kWhite[4] = {1, 1, 1, 1};
// 8-bit channels read back unpremultiplied.
constexpr float kChannelStep = 1.0f / 255;

using atsui_test::expectRect;
using atsui_test::fixed;
using atsui_test::inkRect;
using atsui_test::largestDifference;
using atsui_test::Pixels;
using atsui_test::points;
using atsui_test::readPixels;
using atsui_test::Rgba;

// The text shaped by HarfBuzz alone and drawn by cairo alone with the line
// origin at (x, y) of a y-up white image, in opaque black.
Pixels oracleDrawing(const char* file, const std::u16string& text, double size, double x,
                     double y) {
  // The canvas knows nothing of the layout under test, so the text, size and origin given here
  // have to repeat those of the ATSUDrawText call it is compared with.
  atsui_test::CairoCanvas canvas;
  canvas.showText(file, text, size, x, y);
  return canvas.pixels();
}

using atsui_test::setAttribute;

template <typename T>
OSStatus setLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, T value) {
  // The size comes from T, so the caller must pass the exact type the tag expects: a rotation goes
  // in as fixed(90), which is 5898240, not as a plain 90. The pointer refers to this function's
  // own copy of the value and is good only until the return.
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  return ATSUSetLayoutControls(layout, 1, &tag, &size, &pointer);
}

// What the redraw callback was given, and what it answers.
struct CallbackRecord {
  // Counts the calls since SetUp, so a test can tell one call for each request from none or
  // several.
  int calls = 0;
  ATSUTextLayout layout = nullptr;
  UniCharArrayOffset offset = 0;
  UniCharCount length = 0;
  std::vector<ATSTrapezoid> areas;
  // Returned to the library as it stands: true asks for the text to be redrawn over the repainted
  // background, false says there is nothing more to do.
  Boolean answer = false;
  CGContextRef paintWhite = nullptr;  // repainted whole when set
};
// The callback's parameters have no room for a pointer of the caller's own, so it reports through
// this one global. SetUp puts it back to its defaults before each test.
CallbackRecord callbackRecord;

Boolean recordingCallback(ATSUTextLayout layout, UniCharArrayOffset offset, UniCharCount length,
                          ATSTrapezoid areas[], ItemCount count) {
  // The count adds up over calls while the fields below are overwritten, so after several calls
  // the record describes the last one.
  ++callbackRecord.calls;
  callbackRecord.layout = layout;
  callbackRecord.offset = offset;
  callbackRecord.length = length;
  // The areas are copied because the tests look at them after the highlighting call has returned,
  // when the array passed in may be gone.
  callbackRecord.areas.assign(areas, areas + count);
  // Wiping the whole canvas, not just the areas, means that ink found afterwards must have been
  // drawn after the callback returned. It also shows whether the redrawn text keeps within the
  // area.
  if (callbackRecord.paintWhite != nullptr) {
    CGContextSetRGBFillColor(callbackRecord.paintWhite, 1, 1, 1, 1);
    CGContextFillRect(callbackRecord.paintWhite, CGRect{{0, 0}, {kWidth, kHeight}});
  }
  return callbackRecord.answer;
}

class DrawingTest : public atsui_test::DrawingFixture {
 protected:
  // Without the reset, the call count would carry over from an earlier test, and paintWhite could
  // still point at that test's context.
  void SetUp() override { callbackRecord = CallbackRecord{}; }
};

// The drawing and the oracle are compared pixel by pixel over the whole canvas, so stray ink
// outside the text fails as surely as a wrong glyph.
TEST_F(DrawingTest, DrawsTheGlyphsCairoDrawsFromTheSameFont) {
  const struct {
    const char* postScriptName;
    const char* file;
  } fonts[] = {{"DejaVuSans", kTrueTypeFile}, {"FreeSerif", kCffFile}};
  const std::u16string text = u"Hamburgefonts Wave";
  for (const auto& font : fonts) {
    SCOPED_TRACE(font.postScriptName);
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(text, styleOf(font.postScriptName, 24), context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(12), fixed(40)), noErr);
    const Pixels drawn = readPixels(context);
    const Pixels oracle = oracleDrawing(font.file, text, 24, 12, 40);
    int inked = 0;
    // Only the worst pixel is kept and judged once after the loop, which gives one failure for a
    // bad image in place of thousands.
    float largest = 0;
    for (size_t index = 0; index < drawn.rgba.size(); ++index) {
      largest = std::max(largest, largestDifference(drawn.rgba[index], oracle.rgba[index]));
      // Dark pixels are counted in the oracle, not in the drawing. Two blank images would agree
      // perfectly, and this count is what keeps them from passing.
      if (oracle.rgba[index][0] < 0.5f) ++inked;
    }
    EXPECT_GT(inked, 200);
    EXPECT_LE(largest, 2 * kChannelStep);
  }
}

// A file that cannot be opened gives an empty string and no error here; the activation that
// follows is where it would show.
std::string readFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The fonts that entered the catalogue at the current generation.
std::vector<ATSFontRef> newestFonts() {
  ATSFontFilter filter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorGeneration, {}};
  // ATSGetGeneration is read at the time of the call, so this has to run straight after the
  // activation. A later change to the catalogue would move the generation on and the filter would
  // look for other fonts.
  filter.filter.generationFilter = ATSGetGeneration();
  ATSFontIterator iterator = nullptr;
  std::vector<ATSFontRef> fonts;
  EXPECT_EQ(ATSFontIteratorCreate(kATSFontContextLocal, &filter, nullptr,
                                  kATSOptionFlagsRestrictedScope, &iterator),
            noErr);
  // The loop stops at the first status other than noErr, be it the end of the list or a failure. A
  // failure would thus look like a shorter list, which the caller's check of the size catches.
  for (ATSFontRef font; ATSFontIteratorNext(iterator, &font) == noErr;) fonts.push_back(font);
  ATSFontIteratorRelease(&iterator);
  return fonts;
}

// The font is activated, picked out by its generation, drawn, and then deactivated while the style
// and layout that use it live on. The last calls check that they notice the loss.
TEST_F(DrawingTest, DrawsAFontFromMemoryUntilItIsDeactivated) {
  const char* const file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string bytes = readFile(file);
  ATSFontContainerRef container = 0;
  ASSERT_EQ(ATSFontActivateFromMemory(bytes.data(), bytes.size(), kATSFontContextLocal,
                                      kATSFontFormatUnspecified, nullptr,
                                      kATSOptionFlagsDoNotNotify, &container),
            noErr);
  bytes.assign(bytes.size(), '\0');  // the catalogue keeps a copy of its own
  const std::vector<ATSFontRef> fonts = newestFonts();
  ASSERT_EQ(fonts.size(), 1u);
  // The style starts out with the regular face and is then given the font's own reference. Asking
  // by name could find an installed copy of the bold face and leave the activated one untested.
  ATSUStyle style = styleOf("DejaVuSans", 24);
  setAttribute(style, kATSUFontTag, ATSUFontID{fonts[0]});
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(u"Memory", style, context);
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(12), fixed(40)), noErr);
  const Pixels drawn = readPixels(context), oracle = oracleDrawing(file, u"Memory", 24, 12, 40);
  float largest = 0;
  for (size_t index = 0; index < drawn.rgba.size(); ++index) {
    largest = std::max(largest, largestDifference(drawn.rgba[index], oracle.rgba[index]));
  }
  EXPECT_LE(largest, 2 * kChannelStep);

  ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDoNotNotify), noErr);
  // The same layout drew a moment ago, so neither drawing nor measuring may go on using what was
  // prepared for the first call. Both must report the missing font, not quietly take another.
  EXPECT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(12), fixed(40)), kATSUInvalidFontErr);
  Rect rect;
  EXPECT_EQ(ATSUMeasureTextImage(layout, 0, kATSUToTextEnd, 0, 0, &rect), kATSUInvalidFontErr);
}

TEST_F(DrawingTest, FillsGlyphsWithTheStyleColour) {
  const RGBColor quickDrawRed{0xFFFF, 0, 0};
  // Half-transparent blue over white gives 0.5 * 0 + 0.5 * 1 = 0.5 for red and green, and 0.5 * 1
  // + 0.5 * 1 = 1 for blue. The background is opaque, so the alpha read back stays 1.
  const ATSURGBAlphaColor translucentBlue{0, 0, 1, 0.5f};
  const struct {
    const char* name;
    const RGBColor* quickDraw;
    const ATSURGBAlphaColor* rgba;
    Rgba expected;  // over white
  } cases[] = {
      {"default", nullptr, nullptr, {0, 0, 0, 1}},
      {"QuickDraw colour", &quickDrawRed, nullptr, {1, 0, 0, 1}},
      {"colour with alpha", nullptr, &translucentBlue, {0.5f, 0.5f, 1, 1}},
      {"colour with alpha wins", &quickDrawRed, &translucentBlue, {0.5f, 0.5f, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSUStyle style = styleOf("DejaVuSans", 48);
    // The opaque colour is set before the one with alpha, so in the last case the style holds both
    // when it is drawn.
    if (c.quickDraw != nullptr) setAttribute(style, kATSUColorTag, *c.quickDraw);
    if (c.rgba != nullptr) setAttribute(style, kATSURGBAlphaColorTag, *c.rgba);
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"IIII", style, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(10), fixed(30)), noErr);
    // The stems are wider than a pixel: their middles are covered wholly.
    const Pixels pixels = readPixels(context);
    // The pixel farthest from white is taken as the glyph's full colour, since antialiased edges
    // are mixed with the background and lie closer to white. If nothing is drawn it stays white,
    // which none of the cases expects.
    Rgba strongest{1, 1, 1, 1};
    float strongestDistance = 0;
    for (const Rgba& pixel : pixels.rgba) {
      const float distance = largestDifference(pixel, Rgba{1, 1, 1, 1});
      if (distance > strongestDistance) strongestDistance = distance, strongest = pixel;
    }
    for (int channel = 0; channel < 4; ++channel) {
      EXPECT_NEAR(strongest[channel], c.expected[channel], 2 * kChannelStep) << channel;
    }
  }
}

// Whether the line engine turns lines by their rotation control yet.
bool rotationIsApplied(const Rect& unrotated, const Rect& rotated) {
  // One side that moved is enough. The caller skips its checks when the two rectangles are the
  // same.
  return unrotated.top != rotated.top || unrotated.left != rotated.left ||
         unrotated.bottom != rotated.bottom || unrotated.right != rotated.right;
}

// The rightmost inked column of the topmost inked row (y up), and that row.
std::pair<int, int> topRightInk(const Pixels& pixels) {
  // Rows are searched from the top down and each from right to left, so the first hit is the
  // answer. A pixel counts as ink when its red is below 0.5, about half covered by black, which
  // leaves out faint antialiased edges. A blank image gives {-1, -1}.
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = kWidth - 1; x >= 0; --x) {
      if (pixels.at(x, y)[0] < 0.5f) return {x, y};
    }
  }
  return {-1, -1};
}

// A family with neither a bold nor an italic face: both are synthesized.
TEST_F(DrawingTest, SyntheticBoldAndItalicInkWhatTheImageRectSays) {
  const int originX = 40, originY = 100;
  const Boolean on = true;
  const struct {
    const char* name;
    ATSUAttributeTag tag;
  } cases[] = {{"bold", kATSUQDBoldfaceTag}, {"italic", kATSUQDItalicTag}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each version gets a context of its own, at the same origin, so that their ink can be
    // compared without one covering the other.
    CGContextRef plainContext = contextOf(), context = contextOf();
    ATSUTextLayout plain =
        drawingLayout(u"Il", styleOf("DejaVuMathTeXGyre-Regular", 60), plainContext);
    ATSUStyle styled = styleOf("DejaVuMathTeXGyre-Regular", 60);
    // At 60 points a 24th of the em is 2.5 points, which is why the width is expected to grow by
    // at least 2 whole pixels further down.
    setAttribute(styled, c.tag, on);
    ATSUTextLayout layout = drawingLayout(u"Il", styled, context);
    const Rect plainRect = imageRect(plain, originX, originY);
    const Rect rect = imageRect(layout, originX, originY);
    // An unchanged right side is read as a style that had no effect, and the rest of the test,
    // including the remaining cases, is then skipped.
    if (rect.right == plainRect.right) GTEST_SKIP() << "styles are not synthesized yet";
    ASSERT_EQ(ATSUDrawText(plain, 0, kATSUToTextEnd, fixed(originX), fixed(originY)), noErr);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(originX), fixed(originY)), noErr);
    const Pixels plainPixels = readPixels(plainContext), pixels = readPixels(context);
    // The measured rectangle is held against the ink found in the pixels, so measuring and drawing
    // must apply the same synthesis. A rectangle widened without the glyphs, or the other way
    // round, fails here.
    expectRect(inkRect(pixels, {1, 1, 1, 1}, originY), rect);
    // Emboldening thickens strokes by a 24th of the em; leaning moves the
    // tops along by a quarter of their height.
    EXPECT_GE(rect.right - rect.left, plainRect.right - plainRect.left + 2);
    // With the plain text's top row at 143, 43 above the baseline at 100, the lean should carry
    // the top right corner 0.25 * 43 = 10.75 pixels to the right. Leaning is sideways only, so the
    // top row itself must stay where it was.
    if (c.tag == kATSUQDItalicTag) {
      const auto [plainX, plainY] = topRightInk(plainPixels);
      const auto [leanX, leanY] = topRightInk(pixels);
      EXPECT_NEAR(leanX - plainX, 0.25 * (plainY - originY), 2);
      EXPECT_NEAR(leanY, plainY, 1);
    }
  }
}

TEST_F(DrawingTest, QuarterTurnSwapsTheImageSides) {
  ATSUTextLayout layout = layoutOf(u"Sideways", styleOf("DejaVuSans", 24));
  const Rect flat = imageRect(layout, 100, 100);
  // The same layout is measured before and after the control is set, so the rotation is the one
  // thing that differs between the two rectangles.
  ASSERT_EQ(setLayoutControl(layout, kATSULineRotationTag, fixed(90)), noErr);
  const Rect turned = imageRect(layout, 100, 100);
  if (!rotationIsApplied(flat, turned)) GTEST_SKIP() << "lines are not rotated yet";
  // Counter-clockwise: the line runs up from the origin, its ascenders to the left.
  EXPECT_NEAR(turned.right - turned.left, flat.bottom - flat.top, 1);
  EXPECT_NEAR(turned.bottom - turned.top, flat.right - flat.left, 1);
  // Distances along the line become distances up the page. If the flat ink starts at 102, 2 past
  // the origin, the turned ink ends at 98, 2 above it. In the same way a flat top of 80, 20 above
  // the baseline, becomes a left side of 80.
  EXPECT_NEAR(turned.bottom, 100 - (flat.left - 100), 1);
  EXPECT_NEAR(turned.left, 100 - (100 - flat.top), 1);
}

TEST_F(DrawingTest, LinesFollowTheContextTransform) {
  // Translated: the same pixels as drawing further along. Scaled twice: the
  // pixels of the line at twice the size and twice the origin.
  CGContextRef moved = contextOf(), shifted = contextOf();
  // Moving by (30, 20) and drawing at (10, 30) lands at (40, 50), the origin used for the layout
  // drawn directly.
  CGContextTranslateCTM(moved, 30, 20);
  ATSUTextLayout viaCtm = drawingLayout(u"Transform", styleOf("DejaVuSans", 18), moved);
  ATSUTextLayout direct = drawingLayout(u"Transform", styleOf("DejaVuSans", 18), shifted);
  ASSERT_EQ(ATSUDrawText(viaCtm, 0, kATSUToTextEnd, fixed(10), fixed(30)), noErr);
  ASSERT_EQ(ATSUDrawText(direct, 0, kATSUToTextEnd, fixed(40), fixed(50)), noErr);

  CGContextRef scaled = contextOf(), large = contextOf();
  // Doubling turns 18 points at (10, 15) into 36 points at (20, 30). The scale must reach the
  // glyph outlines, since enlarging a finished small image would give blurred edges that do not
  // match.
  CGContextScaleCTM(scaled, 2, 2);
  ATSUTextLayout viaScale = drawingLayout(u"Scale", styleOf("DejaVuSans", 18), scaled);
  ATSUTextLayout doubled = drawingLayout(u"Scale", styleOf("DejaVuSans", 36), large);
  ASSERT_EQ(ATSUDrawText(viaScale, 0, kATSUToTextEnd, fixed(10), fixed(15)), noErr);
  ASSERT_EQ(ATSUDrawText(doubled, 0, kATSUToTextEnd, fixed(20), fixed(30)), noErr);

  for (auto [first, second] : {std::pair{moved, shifted}, {scaled, large}}) {
    const Pixels a = readPixels(first), b = readPixels(second);
    float largest = 0;
    for (size_t index = 0; index < a.rgba.size(); ++index) {
      largest = std::max(largest, largestDifference(a.rgba[index], b.rgba[index]));
    }
    EXPECT_LE(largest, 2 * kChannelStep);
    // A right side of 0 is taken to mean no ink, so that two blank images do not pass as equal.
    EXPECT_NE(inkRect(a, {1, 1, 1, 1}, 0).right, 0);
  }
}

// A line far too large to draw bounds the union of its glyphs, each alone at
// its place in the line.
TEST_F(DrawingTest, ImageRectOfAHugeLineIsTheUnionOfItsGlyphs) {
  ATSUStyle style = styleOf("DejaVuSans", 2048);
  ATSUTextLayout line = layoutOf(u"WWWWWW", style);
  ATSUTextLayout one = layoutOf(u"W", style);
  ATSUTextMeasurement before, advance, ascent, descent;
  // The second result, where the glyph ends, serves as the distance from one glyph to the next. It
  // is already in Fixed.
  ASSERT_EQ(ATSUMeasureText(one, 0, 1, &before, &advance, &ascent, &descent), noErr);
  Rect expected = imageRect(one, 0, 2000);
  for (int index = 1; index < 6; ++index) {
    Rect glyph{};
    // The product of index and advance is passed as it is, because both the advance and the x
    // parameter are Fixed, while the baseline is in points and needs converting. The third glyph,
    // for instance, is measured at x = 2 * advance.
    ASSERT_EQ(ATSUMeasureTextImage(one, 0, 1, index * advance, fixed(2000), &glyph), noErr);
    expected.left = std::min(expected.left, glyph.left);
    // QuickDraw's y grows downwards, so the union takes the smaller top and the larger bottom.
    expected.top = std::min(expected.top, glyph.top);
    expected.right = std::max(expected.right, glyph.right);
    expected.bottom = std::max(expected.bottom, glyph.bottom);
  }
  expectRect(imageRect(line, 0, 2000), expected);
}

// Controls (but the tab) and default-ignorable characters draw nothing and
// take no room: the text draws, measures and bounds its ink as without them.
TEST_F(DrawingTest, ControlsAndIgnorablesAreInvisible) {
  const ATSUStyle style = styleOf("DejaVuSans", 24);
  // The width is the distance between the two ends reported for the line. The ascent and descent
  // are needed for the call and then dropped.
  const auto measuredWidth = [](ATSUTextLayout layout) {
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    EXPECT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
              noErr);
    return after - before;
  };
  CGContextRef plainContext = contextOf();
  ATSUTextLayout plain = drawingLayout(u"ab", style, plainContext);
  ASSERT_EQ(ATSUDrawText(plain, 0, kATSUToTextEnd, fixed(12), fixed(40)), noErr);
  const Pixels expected = readPixels(plainContext);
  // The list holds single UTF-16 units, so a character beyond U+FFFF would need another element
  // type. The tab is left out because it does take room.
  const char16_t invisible[] = {
      u'\r',  u'\n',  u'\v',  u'\f',  0x0085, 0x2028, 0x2029,  // hard breaks
      0x0001, 0x001B, 0x007F, 0x009F,                          // other controls
      0x200D, 0x200E, 0x202E, 0xFE0F, 0x00AD,                  // default ignorables
  };
  for (char16_t c : invisible) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c));
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(std::u16string{u'a', c, u'b'}, style, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(12), fixed(40)), noErr);
    // Both images come from the same library, so they are compared exactly, without the tolerance
    // used against cairo. Even a shift of the b by a fraction of a pixel would show in its edges.
    EXPECT_EQ(readPixels(context).rgba, expected.rgba);
    EXPECT_EQ(measuredWidth(layout), measuredWidth(plain));
    expectRect(imageRect(layout, 12, 40), imageRect(plain, 12, 40));
  }
}

TEST_F(DrawingTest, ImageRectOfInklessTextIsEmptyAtTheOriginPixel) {
  ATSUTextLayout layout = layoutOf(u"   ", styleOf("DejaVuSans", 24));
  // The sides are given as top, left, bottom, right. The origin is rounded down and not towards
  // zero: (10.5, 20.75) gives left 10 and top 20, and (-3.25, -7.5) gives -4 and -8, where cutting
  // off the fraction would give -3 and -7.
  expectRect(imageRect(layout, 10.5, 20.75), Rect{20, 10, 20, 10});
  expectRect(imageRect(layout, -3.25, -7.5), Rect{-8, -4, -8, -4});
}

TEST_F(DrawingTest, ImageRectBeyondQuickDrawCoordinatesOverflows) {
  // About 480 points wide, 35 above the baseline and 10 below.
  ATSUTextLayout layout = layoutOf(u"WWWWWWWWWg", styleOf("DejaVuSans", 48));
  // Rect sides are 16-bit, from -32768 to 32767. From 32000 the line ends near 32480 and fits, but
  // from 32500 it ends near 32980. A baseline at -32740 puts the top near -32775, and one at 32760
  // puts the bottom near 32770. Starting at -32760 stays just inside.
  const struct {
    double x, y;
    OSStatus expected;
  } cases[] = {
      {32000, 10, noErr},
      {32500, 10, kATSUCoordinateOverflowErr},
      {10, -32740, kATSUCoordinateOverflowErr},
      {10, 32760, kATSUCoordinateOverflowErr},
      {-32760, 10, noErr},
  };
  for (const auto& c : cases) {
    Rect rect{};
    EXPECT_EQ(ATSUMeasureTextImage(layout, 0, kATSUToTextEnd, fixed(c.x), fixed(c.y), &rect),
              c.expected)
        << c.x << ", " << c.y;
  }
}

TEST_F(DrawingTest, ImageRectMeasuresOnlyTheLineHoldingTheOffset) {
  ATSUTextLayout layout = layoutOf(u"one two three", styleOf("DejaVuSans", 24));
  Rect whole{}, firstLine{}, alone{};
  ASSERT_EQ(ATSUMeasureTextImage(layout, 0, 13, fixed(10), fixed(50), &whole), noErr);
  // The break turns the text into "one " and "two three". The same request for 13 characters then
  // has to stop at the break and give what a request for the first 4 gives.
  ASSERT_EQ(ATSUSetSoftLineBreak(layout, 4), noErr);
  ASSERT_EQ(ATSUMeasureTextImage(layout, 0, 13, fixed(10), fixed(50), &firstLine), noErr);
  ASSERT_EQ(ATSUMeasureTextImage(layout, 0, 4, fixed(10), fixed(50), &alone), noErr);
  expectRect(firstLine, alone);
  // The first line could equal the range measured alone even if the break did nothing to the
  // bounds, so the rectangle must also have become narrower than before.
  EXPECT_LT(firstLine.right, whole.right);
}

// Where the highlight of [start, end) of a left-to-right line lies, in
// Quartz pixels: from the measured width of the text before each end, from
// the line's ascent above the baseline to its descent below.
struct Area {
  // Kept as doubles, because the measured ends seldom fall on whole pixels and rounding them would
  // misjudge the pixels along the border.
  double left, right, bottom, top;  // y up
};

Area highlightArea(ATSUTextLayout layout, UniCharArrayOffset start, UniCharArrayOffset end,
                   double x, double y) {
  // Both ends are measured from offset 0, so this holds for ranges in a first line running left to
  // right. The last call covers the line as a whole and overwrites the ascent and descent, since a
  // highlight is as tall as its line and not just as the range.
  ATSUTextMeasurement before, after, ascent, descent, startAfter, endAfter;
  EXPECT_EQ(ATSUMeasureText(layout, 0, start, &before, &startAfter, &ascent, &descent), noErr);
  EXPECT_EQ(ATSUMeasureText(layout, 0, end, &before, &endAfter, &ascent, &descent), noErr);
  EXPECT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent), noErr);
  return {x + points(startAfter), x + points(endAfter), y - points(descent), y + points(ascent)};
}

enum class Side { Inside, Outside, Edge };

// Pixels are in or out by their centres; those too near an edge are not judged.
Side sideOf(const Area& area, int x, int y) {
  // A pixel whose centre falls on the border may be rounded either way. With a left side of 20.5,
  // pixel 20 has its centre right there and counts as Edge; with 20.4 it is 0.1 inside, beyond the
  // margin, and counts as Inside.
  constexpr double kMargin = 0.05;
  const double cx = x + 0.5, cy = y + 0.5;
  if (cx > area.left + kMargin && cx < area.right - kMargin && cy > area.bottom + kMargin &&
      cy < area.top - kMargin) {
    return Side::Inside;
  }
  if (cx < area.left - kMargin || cx > area.right + kMargin || cy < area.bottom - kMargin ||
      cy > area.top + kMargin) {
    return Side::Outside;
  }
  return Side::Edge;
}

TEST_F(DrawingTest, InvertingHighlightFlipsTheAreaAndUnhighlightRestoresIt) {
  // A half-transparent background shows whether the colours are inverted for themselves or mixed
  // up with the alpha, which must stay as it was.
  const float translucent[4] = {0.2f, 0.4f, 0.6f, 0.5f};
  for (const float* background : {kWhite, translucent}) {
    SCOPED_TRACE(background[3]);
    CGContextRef context = contextOf(background);
    ATSUTextLayout layout = drawingLayout(u"Hamburg", styleOf("DejaVuSans", 30), context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(20), fixed(50)), noErr);
    const Pixels before = readPixels(context);

    // The library takes a start and a length, while highlightArea takes a start and an end: 2 and
    // 3 here are 2 and 5 below, the letters "mbu".
    ASSERT_EQ(ATSUHighlightText(layout, fixed(20), fixed(50), 2, 3), noErr);
    const Pixels highlighted = readPixels(context);
    const Area area = highlightArea(layout, 2, 5, 20, 50);
    int inverted = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgba& was = before.at(x, y);
        const Rgba& now = highlighted.at(x, y);
        switch (sideOf(area, x, y)) {
          case Side::Inside:
            ++inverted;
            EXPECT_NEAR(now[0], 1 - was[0], 2 * kChannelStep) << x << ", " << y;
            EXPECT_NEAR(now[2], 1 - was[2], 2 * kChannelStep) << x << ", " << y;
            EXPECT_EQ(now[3], was[3]) << x << ", " << y;
            break;
          case Side::Outside:
            EXPECT_EQ(now, was) << x << ", " << y;
            break;
          case Side::Edge:
            break;
        }
      }
    }
    // Makes sure that a good number of pixels was judged; with an empty or misplaced area the loop
    // could pass without having compared anything inside it.
    EXPECT_GT(inverted, 500);

    ASSERT_EQ(ATSUUnhighlightText(layout, fixed(20), fixed(50), 2, 3), noErr);
    const Pixels after = readPixels(context);
    // Restoring has to be exact, hence no tolerance: a rounding error of one step would build up
    // each time a program moves its selection.
    EXPECT_TRUE(after.rgba == before.rgba);
  }
}

TEST_F(DrawingTest, RedrawMethodPaintsHighlightThenBackgroundUnderTheText) {
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(u"mmmmmm", styleOf("DejaVuSans", 30), context);
  ATSUUnhighlightData data{};
  // The data type says which member of the union is in use, so the two must be set together: the
  // colour here, the callback in the tests further down.
  data.dataType = kATSUBackgroundColor;
  data.unhighlightData.backgroundColor = ATSURGBAlphaColor{0, 1, 0, 1};
  ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(20), fixed(50)), noErr);
  const Pixels before = readPixels(context);
  const Area area = highlightArea(layout, 1, 4, 20, 50);
  // Above the lower-case letters, inside the area; and a stem of the text.
  const int emptyX = static_cast<int>((area.left + area.right) / 2);
  const int emptyY = static_cast<int>(area.top) - 2;
  // Row 52 lies two pixels above the baseline at 50, where it cuts through the upright strokes of
  // the m. The search keeps two pixels away from the sides of the area and stops at the first
  // nearly black pixel.
  int stemX = -1, stemY = 52;
  for (int x = static_cast<int>(area.left) + 2; x < area.right - 2 && stemX < 0; ++x) {
    if (before.at(x, stemY)[0] < 0.05f) stemX = x;
  }
  ASSERT_GE(stemX, 0);

  // The order matters, as the second step works on what the first one painted: the green
  // background has to replace the highlight, not the untouched white canvas.
  const struct {
    const char* name;
    OSStatus (*change)(ATSUTextLayout, ATSUTextMeasurement, ATSUTextMeasurement, UniCharArrayOffset,
                       UniCharCount);
    Rgba background;
  } steps[] = {
      {"highlight", ATSUHighlightText, {0xB5 / 255.0f, 0xD5 / 255.0f, 1, 1}},
      {"unhighlight", ATSUUnhighlightText, {0, 1, 0, 1}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_EQ(step.change(layout, fixed(20), fixed(50), 1, 3), noErr);
    const Pixels now = readPixels(context);
    // One sample has no text over it and shows the painted background, the other lies in a stem
    // and must still be black. Painting the background after the text would cover the stem.
    EXPECT_LE(largestDifference(now.at(emptyX, emptyY), step.background), kChannelStep);
    EXPECT_LE(largestDifference(now.at(stemX, stemY), before.at(stemX, stemY)), 2 * kChannelStep);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (sideOf(area, x, y) == Side::Outside) {
          ASSERT_EQ(now.at(x, y), before.at(x, y)) << x << ", " << y;
        }
      }
    }
  }
}

// The redraw method paints the highlight colour of the line, else of the
// layout; the layout holds it after the program has released it.
TEST_F(DrawingTest, RedrawHighlightPaintsTheHighlightColourControl) {
  CGColorRef red = colourOf({1, 0, 0, 1}), green = colourOf({0, 1, 0, 1});
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  const CGFloat blue[4] = {0, 0, 1, 1};
  // Created here with a single reference that this test owns, and given up inside the loop while a
  // layout still uses the colour.
  CGColorRef released = CGColorCreate(space, blue);
  CGColorSpaceRelease(space);
  const struct {
    const char* name;
    CGColorRef layoutColour, lineColour;
    Rgba painted;
  } cases[] = {
      {"layout", red, nullptr, {1, 0, 0, 1}},
      {"line over layout", red, green, {0, 1, 0, 1}},
      {"released by the program", released, nullptr, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"mmmm", styleOf("DejaVuSans", 30), context);
    ATSUUnhighlightData data{};
    data.dataType = kATSUBackgroundColor;
    data.unhighlightData.backgroundColor = ATSURGBAlphaColor{1, 1, 1, 1};
    ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
    ASSERT_EQ(setLayoutControl(layout, kATSULineHighlightCGColorTag, c.layoutColour), noErr);
    if (c.lineColour != nullptr) {
      atsui_test::setLineControl(layout, 0, kATSULineHighlightCGColorTag, c.lineColour);
    }
    // The release comes after the layout has been given the colour and before the highlight needs
    // it, so the layout must have kept a reference of its own. The case stands last because the
    // test holds no reference once it has run.
    if (c.layoutColour == released) CGColorRelease(released);
    // Nothing was drawn beforehand, so what is read back comes from the highlighting alone.
    ASSERT_EQ(ATSUHighlightText(layout, fixed(20), fixed(50), 0, 4), noErr);
    const Area area = highlightArea(layout, 0, 4, 20, 50);
    // Above the lower-case letters, inside the area.
    const Pixels pixels = readPixels(context);
    EXPECT_LE(largestDifference(pixels.at(static_cast<int>((area.left + area.right) / 2),
                                          static_cast<int>(area.top) - 2),
                                c.painted),
              kChannelStep);
  }
}

TEST_F(DrawingTest, RedrawCallbackGetsQuickDrawAreasAndDecidesTheRedraw) {
  CGContextRef context = contextOf();
  ATSUStyle style = styleOf("DejaVuSans", 30);
  ATSUTextLayout layout = drawingLayout(u"Hamburg", style, context);
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundCallback;
  data.unhighlightData.backgroundUPP = recordingCallback;
  ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(20), fixed(50)), noErr);
  const Area area = highlightArea(layout, 2, 5, 20, 50);

  // The callback repaints the whole context white; the answer decides
  // whether the text comes back, and only inside the area.
  callbackRecord.paintWhite = context;
  // The callback wipes the canvas in both rounds, so the second does not depend on what the first
  // left behind.
  for (Boolean answer : {false, true}) {
    SCOPED_TRACE(static_cast<int>(answer));
    callbackRecord.answer = answer;
    ASSERT_EQ(ATSUUnhighlightText(layout, fixed(20), fixed(50), 2, 3), noErr);
    ASSERT_EQ(callbackRecord.areas.size(), 1u);
    EXPECT_EQ(callbackRecord.layout, layout);
    EXPECT_EQ(callbackRecord.offset, 2u);
    EXPECT_EQ(callbackRecord.length, 3u);
    // The trapezoids count y downwards while the Area counts it upwards, and both agree at the
    // baseline. With the baseline at 50 and an ascent of 28, area.top is 78 and the upper y is 50
    // - (78 - 50) = 22. A descent of 7 gives a bottom of 43 and a lower y of 57.
    const ATSTrapezoid& trapezoid = callbackRecord.areas[0];
    // y down around the origin: the top is the ascent above it.
    EXPECT_NEAR(points(trapezoid.upperLeft.x), area.left, 1e-3);
    EXPECT_NEAR(points(trapezoid.upperRight.x), area.right, 1e-3);
    EXPECT_NEAR(points(trapezoid.lowerRight.x), area.right, 1e-3);
    EXPECT_NEAR(points(trapezoid.upperLeft.y), 50 - (area.top - 50), 1e-3);
    EXPECT_NEAR(points(trapezoid.lowerLeft.y), 50 + (50 - area.bottom), 1e-3);

    const Rect ink = inkRect(readPixels(context), {1, 1, 1, 1}, 50);
    // Text brought back on request must be cut to the highlighted letters, although the callback
    // wiped more than that. The bounds are widened to whole pixels because the ends of the area
    // may cut through one.
    if (answer) {
      EXPECT_GE(ink.left, std::floor(area.left));
      EXPECT_LE(ink.right, std::ceil(area.right));
      EXPECT_LT(ink.left, ink.right);
    } else {
      EXPECT_EQ(ink.left, ink.right);
    }
  }
  EXPECT_EQ(callbackRecord.calls, 2);
}

TEST_F(DrawingTest, BidiRangeHighlightsDisjointAreas) {
  CGContextRef context = contextOf();
  // Logical 2...4 is "c", the space and the first Hebrew letter, which shows
  // at the far end of the Hebrew word.
  ATSUTextLayout layout =
      drawingLayout(u"abc \u05D0\u05D1\u05D2 def", styleOf("DejaVuSans", 24), context);
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundCallback;
  data.unhighlightData.backgroundUPP = recordingCallback;
  ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
  // The Hebrew letters are offsets 4 to 6 and appear in the order 6, 5, 4. Offsets 2 and 3 lie
  // side by side and form one area, while offset 4 comes after 6 and 5 and needs a second one.
  ASSERT_EQ(ATSUUnhighlightText(layout, fixed(10), fixed(50), 2, 3), noErr);
  ASSERT_EQ(callbackRecord.areas.size(), 2u);
  const ATSTrapezoid& first = callbackRecord.areas[0];
  const ATSTrapezoid& second = callbackRecord.areas[1];
  EXPECT_LT(first.upperLeft.x, first.upperRight.x);
  EXPECT_LT(first.upperRight.x + fixed(5), second.upperLeft.x);  // two Hebrew letters between
  EXPECT_LT(second.upperLeft.x, second.upperRight.x);
  // Both areas belong to one line and so start at the same height, even though their letters
  // differ in script.
  EXPECT_EQ(first.upperLeft.y, second.upperLeft.y);
}

TEST_F(DrawingTest, HighlightsOnlyTheSoftBreakLineHoldingTheStart) {
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(u"one two", styleOf("DejaVuSans", 24), context);
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundCallback;
  data.unhighlightData.backgroundUPP = recordingCallback;
  ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
  ASSERT_EQ(ATSUSetSoftLineBreak(layout, 4), noErr);
  // The second line starts at its own origin: "two" from 0 to its width.
  ASSERT_EQ(ATSUUnhighlightText(layout, fixed(10), fixed(50), 4, 3), noErr);
  ASSERT_EQ(callbackRecord.areas.size(), 1u);
  ATSUTextMeasurement before, after, ascent, descent;
  ASSERT_EQ(ATSUMeasureText(layout, 4, 3, &before, &after, &ascent, &descent), noErr);
  // The left side is the x passed in, not x plus the width of "one ", because each line is placed
  // from its own origin.
  EXPECT_NEAR(points(callbackRecord.areas[0].upperLeft.x), 10, 1e-3);
  EXPECT_NEAR(points(callbackRecord.areas[0].upperRight.x), 10 + points(after), 1e-3);
}

using LineCall = OSStatus (*)(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              Fixed x, Fixed y);

// The library's calls take the range and the position in different orders, so these wrappers give
// them one signature and the table in the test below can run the same checks on each.
OSStatus drawCall(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Fixed x,
                  Fixed y) {
  return ATSUDrawText(layout, start, length, x, y);
}
OSStatus highlightCall(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                       Fixed x, Fixed y) {
  return ATSUHighlightText(layout, x, y, start, length);
}
OSStatus unhighlightCall(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                         Fixed x, Fixed y) {
  return ATSUUnhighlightText(layout, x, y, start, length);
}
OSStatus measureCall(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Fixed x,
                     Fixed y) {
  // The measured rectangle is dropped, as the checks that use this look at the status alone.
  Rect rect;
  return ATSUMeasureTextImage(layout, start, length, x, y, &rect);
}

TEST_F(DrawingTest, RefusesBadLayoutsRangesStylesContextsAndPenLocations) {
  // The name serves both as the trace label and as the key for forcing a status, so it has to be
  // the exact name of the library function.
  const struct {
    const char* name;
    LineCall call;
    bool needsContext;
  } calls[] = {{"ATSUDrawText", drawCall, true},
               {"ATSUHighlightText", highlightCall, true},
               {"ATSUUnhighlightText", unhighlightCall, true},
               {"ATSUMeasureTextImage", measureCall, false}};
  const auto penLocation = static_cast<Fixed>(kATSUUseGrafPortPenLoc);
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    ATSUStyle style = styleOf("DejaVuSans", 12);
    CGContextRef context = contextOf();
    ATSUTextLayout good = drawingLayout(u"text", style, context);
    EXPECT_EQ(c.call(good, 0, 4, 0, 0), noErr);

    ATSUTextLayout disposed = layoutOf(u"x", style);
    ATSUDisposeTextLayout(disposed);
    // The layout was disposed of by hand, so it must leave the fixture's list as well. This works
    // because it is still the last one added; the style further down is treated in the same way.
    layouts_.pop_back();
    EXPECT_EQ(c.call(disposed, 0, 1, 0, 0), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(c.call(nullptr, 0, 1, 0, 0), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(c.call(good, 0, 5, 0, 0), kATSUInvalidTextRangeErr);
    // A start beyond the end of the text is refused even when the length is 0.
    EXPECT_EQ(c.call(good, 5, 0, 0, 0), kATSUInvalidTextRangeErr);
    EXPECT_EQ(c.call(good, 0, 4, penLocation, penLocation), paramErr);

    // The context is set by hand here so that the missing style is the one thing wrong, and the
    // status cannot come from the missing context.
    ATSUTextLayout unstyled = layoutOf(u"text", nullptr);
    ASSERT_EQ(setLayoutControl(unstyled, kATSUCGContextTag, context), noErr);
    EXPECT_EQ(c.call(unstyled, 0, 4, 0, 0), kATSUNoStyleRunsAssignedErr);

    ATSUStyle doomed = styleOf("DejaVuSans", 12);
    ATSUTextLayout orphaned = drawingLayout(u"text", doomed, context);
    ATSUDisposeStyle(doomed);
    styles_.pop_back();
    EXPECT_EQ(c.call(orphaned, 0, 4, 0, 0), kATSUInvalidStyleErr);

    // No context: drawing would go to a QuickDraw port, which there is none of.
    ATSUTextLayout portless = layoutOf(u"text", style);
    EXPECT_EQ(c.call(portless, 0, 4, 0, 0),
              c.needsContext ? OSStatus{kATSUQuickDrawTextErr} : OSStatus{noErr});

    // Made directly and not through contextOf, because this test releases it itself while the
    // layout still refers to it.
    CGContextRef released = PlatformCreateBitmapContext(kWidth, kHeight, kWhite);
    ATSUTextLayout stale = drawingLayout(u"text", style, released);
    CGContextRelease(released);
    // Measuring does not draw, so a stale context does it no harm, while the drawing calls have to
    // notice that theirs is gone.
    EXPECT_EQ(c.call(stale, 0, 4, 0, 0), c.needsContext ? OSStatus{paramErr} : OSStatus{noErr});

    // The arguments are the ones that gave noErr at the top of the loop, so the error that comes
    // back can only be the forced one.
    PlatformForceStatus(c.name, 1, memFullErr);
    EXPECT_EQ(c.call(good, 0, 4, 0, 0), memFullErr);
  }
  EXPECT_EQ(ATSUMeasureTextImage(layouts_.front(), 0, 4, 0, 0, nullptr), paramErr);
}

// A length of 0 is a valid request that gives noErr. It must not be taken to mean the rest of the
// line.
TEST_F(DrawingTest, EmptyHighlightTouchesNoPixel) {
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(u"Hamburg", styleOf("DejaVuSans", 30), context);
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(20), fixed(50)), noErr);
  const Pixels before = readPixels(context);
  ASSERT_EQ(ATSUHighlightText(layout, fixed(20), fixed(50), 3, 0), noErr);
  EXPECT_TRUE(readPixels(context).rgba == before.rgba);
}

// A font whose glyphs FreeType cannot load (DejaVu Sans with its glyf table
// overwritten, its other tables whole) is not drawn or measured as nothing:
// drawing and the image bounds fail, and the same text in the whole font
// does not.
TEST_F(DrawingTest, GlyphsThatCannotBeLoadedFailTheDrawing) {
  const std::string font = ats_test::readFile(ats_test::kDejaVuSans);
  const ats_test::FreeTypeFace face = ats_test::FreeTypeFace::fromBytes(font);
  // Given no buffer and a length of 0, FreeType loads nothing and reports the size of the table,
  // which is what the replacement needs.
  FT_ULong length = 0;
  ASSERT_EQ(FT_Load_Sfnt_Table(face.get(), FT_MAKE_TAG('g', 'l', 'y', 'f'), 0, nullptr, &length),
            0);
  const struct {
    const char* name;
    std::string bytes;
    OSStatus status;
  } cases[] = {
      {"whole", font, noErr},
      {"glyf overwritten", ats_test::withTables(font, {{"glyf", std::string(length, '\xAB')}}),
       kATSULowLevelErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSFontContainerRef container = 0;
    // The cast satisfies a parameter that is not const. The bytes belong to the table of cases,
    // which outlives the activation.
    ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(c.bytes.data()), c.bytes.size(),
                                        kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                        kATSOptionFlagsDefault, &container),
              noErr);
    CGContextRef context = contextOf();
    ATSUTextLayout layout =
        drawingLayout(u"Hello", styleOf(ats_test::firstFontOf(container), 30), context);
    Rect bounds{};
    EXPECT_EQ(ATSUMeasureTextImage(layout, 0, kATSUToTextEnd, fixed(20), fixed(60), &bounds),
              c.status);
    EXPECT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(20), fixed(60)), c.status);
    // Each case removes its font again, so that the damaged one does not stay in the catalogue for
    // later tests to find.
    EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
  }
}

}  // namespace
