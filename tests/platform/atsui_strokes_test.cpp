// Underlines and strike-throughs drawn with the line: checked against cairo
// drawing the same glyphs and rectangles from the font's own tables read
// with FreeType, and against the pixels the line's image bounds report.
#include <string>

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace {

using namespace atsui_test;

// The oracle reads its tables from this path, so it has to be the same face that
// styleOf("FreeSerif", 40) picks below.
const char* const kSerifFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";
// One step of an 8-bit channel on the 0 to 1 scale. The usual tolerance of two steps is about
// 0.008.
constexpr float kChannelStep = 1.0f / 255;
// Typed as Boolean because the on/off attributes are one byte long.
constexpr Boolean kOn = true;

class StrokesTest : public DrawingFixture {};

TEST_F(StrokesTest, StrokesLieWhereTheFontTablesPutThem) {
  // y grows upwards here: the tables give a stroke's top edge relative to the baseline, and its
  // thickness is taken off downwards.
  const double size = 40, x = 20, y = 80;
  const struct {
    const char* name;
    ATSUAttributeTag on, count, colourTag;
    ATSUStyleLineCountType lines;
    bool underline;
    Rgba colour;
  } cases[] = {
      {"underline",
       kATSUQDUnderlineTag,
       kATSUStyleUnderlineCountOptionTag,
       kATSUStyleUnderlineColorOptionTag,
       1,
       true,
       {0, 0, 0, 1}},
      {"double underline",
       kATSUQDUnderlineTag,
       kATSUStyleUnderlineCountOptionTag,
       kATSUStyleUnderlineColorOptionTag,
       2,
       true,
       {0, 0, 0, 1}},
      {"red underline",
       kATSUQDUnderlineTag,
       kATSUStyleUnderlineCountOptionTag,
       kATSUStyleUnderlineColorOptionTag,
       1,
       true,
       {1, 0, 0, 1}},
      {"strike-through",
       kATSUStyleStrikeThroughTag,
       kATSUStyleStrikeThroughCountOptionTag,
       kATSUStyleStrikeThroughColorOptionTag,
       1,
       false,
       {0, 0, 0, 1}},
      {"double blue strike-through",
       kATSUStyleStrikeThroughTag,
       kATSUStyleStrikeThroughCountOptionTag,
       kATSUStyleStrikeThroughColorOptionTag,
       2,
       false,
       {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSUStyle style = sansStyle(size);
    setAttribute(style, c.on, kOn);
    setAttribute(style, c.count, c.lines);
    // The black cases leave the colour option unset, so the stroke has to take the text's colour.
    // Only red and blue are looked at, the channels this table uses.
    if (c.colour[0] != 0 || c.colour[2] != 0) {
      setAttribute(style, c.colourTag, colourOf(c.colour));
    }
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"Hello", style, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);

    CairoCanvas oracle;
    const StrokeTables tables = oracle.strokeTables(kSansFile);
    // Turns font units into points. With 2048 units to the em, size 40 would give 40 / 2048, about
    // 0.0195 points a unit.
    const double scale = size / tables.unitsPerEm;
    // Where the text ends, which is also the right edge of each expected stroke.
    const double end = oracle.showText(kSansFile, u"Hello", size, x, y);
    const double thickness =
        (c.underline ? tables.underlineThickness : tables.strikeoutSize) * scale;
    const double top =
        y + (c.underline ? tables.underlinePosition : tables.strikeoutPosition) * scale;
    std::vector<double> tops{top};
    // A double underline keeps its first stroke and adds one below, with a gap of one thickness. A
    // double strike-through opens up around the single one: with thickness 2 and top 90 the tops
    // are 92 and 88, leaving 88 to 90 clear.
    if (c.lines == 2) {
      tops = c.underline ? std::vector<double>{top, top - 2 * thickness}
                         : std::vector<double>{top + thickness, top - thickness};
    }
    // The strokes go on after the glyphs, which shows where the blue strike-through crosses black
    // letters.
    for (double strokeTop : tops)
      oracle.fillRect(x, strokeTop - thickness, end, strokeTop, c.colour);
    EXPECT_LE(largestDifference(readPixels(context), oracle.pixels()), 2 * kChannelStep);
  }
}

// What a style's marks are is read again once the style changes: one layout
// drawn over and over with a red underline, after the program has released
// the red (the style holds it), with no colour in the option (the text's
// colour), then with the underline off.
TEST_F(StrokesTest, DrawingFollowsTheStyleAndItsColoursFromOneDrawingToTheNext) {
  const double size = 40, x = 20, y = 80;
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  const CGFloat red[4] = {1, 0, 0, 1};
  CGColorRef released = CGColorCreate(space, red);
  CGColorSpaceRelease(space);
  ATSUStyle style = sansStyle(size);
  setAttribute(style, kATSUQDUnderlineTag, kOn);
  // The style takes its own reference here; the program's is given up further down.
  setAttribute(style, kATSUStyleUnderlineColorOptionTag, released);
  ATSUTextLayout layout = layoutOf(u"Hello", style);
  CairoCanvas oracle;
  const StrokeTables tables = oracle.strokeTables(kSansFile);
  const double scale = size / tables.unitsPerEm;
  // The pixel row through the middle of the stroke: half a thickness below its top edge.
  const int row =
      static_cast<int>(y + (tables.underlinePosition - tables.underlineThickness / 2) * scale);
  // Draws into a fresh context each time, so no earlier stroke can be mistaken for this one, and
  // returns one pixel of the underline.
  const auto drawnUnderline = [&] {
    CGContextRef context = contextOf();
    drawingInto(layout, context);
    EXPECT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);
    return readPixels(context).at(static_cast<int>(x) + 5, row);
  };
  EXPECT_LE(largestDifference(drawnUnderline(), {1, 0, 0, 1}), 2 * kChannelStep);
  CGColorRelease(released);
  EXPECT_LE(largestDifference(drawnUnderline(), {1, 0, 0, 1}), 2 * kChannelStep);
  // This stores a null colour in the option, which drops the style's reference to the red; the
  // attribute itself is not cleared.
  setAttribute(style, kATSUStyleUnderlineColorOptionTag, static_cast<CGColorRef>(nullptr));
  EXPECT_EQ(CGColorGetComponents(released), nullptr) << "no style holds the red";
  EXPECT_LE(largestDifference(drawnUnderline(), {0, 0, 0, 1}), 2 * kChannelStep);
  // With no stroke the pixel shows the white background.
  setAttribute(style, kATSUQDUnderlineTag, Boolean{false});
  EXPECT_LE(largestDifference(drawnUnderline(), {1, 1, 1, 1}), 2 * kChannelStep);
}

// Two runs of different fonts and sizes, both underlined: one stroke at the
// lower position and the greater thickness, in each run's colour, unbroken;
// the image bounds cover it, flat or turned with the line.
TEST_F(StrokesTest, OneUnderlineRunsOnAcrossRunsAndTheBoundsCoverIt) {
  const double x = 20, y = 50;
  ATSUStyle sans = sansStyle(30), serif = styleOf("FreeSerif", 40);
  for (ATSUStyle style : {sans, serif}) setAttribute(style, kATSUQDUnderlineTag, kOn);
  // Only the second run names a colour, so the first run's part stays black.
  setAttribute(serif, kATSUStyleUnderlineColorOptionTag, colourOf({0, 0, 1, 1}));
  CairoCanvas tables;
  const StrokeTables sansTables = tables.strokeTables(kSansFile);
  const StrokeTables serifTables = tables.strokeTables(kSerifFile);
  // Positions below the baseline are negative, so the minimum is the lower one. Position and
  // thickness are chosen separately and may come from different fonts.
  const double top = std::min(30 * sansTables.underlinePosition / sansTables.unitsPerEm,
                              40 * serifTables.underlinePosition / serifTables.unitsPerEm);
  const double thickness = std::max(30 * sansTables.underlineThickness / sansTables.unitsPerEm,
                                    40 * serifTables.underlineThickness / serifTables.unitsPerEm);

  for (double rotation : {0.0, 30.0}) {
    SCOPED_TRACE(rotation);
    CGContextRef context = contextOf();
    // The first run is "Hello " with its space, six characters; the second is "World".
    ATSUTextLayout layout = drawingInto(layoutOf(u"Hello World", {6, 5}, {sans, serif}), context);
    setLayoutControl(layout, kATSULineRotationTag, fixed(rotation));
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);
    const Pixels pixels = readPixels(context);
    expectHoldsTheInkClosely(imageRect(layout, x, y),
                             inkRect(pixels, {1, 1, 1, 1}, static_cast<int>(y)));
    // A turned stroke does not stay on one pixel row, so the scan along it is for the flat line
    // only.
    if (rotation != 0) continue;
    ATSUTextMeasurement before, after, ascent, descent;
    ASSERT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
              noErr);
    ATSUTextMeasurement sansAfter;
    // The width of the first six characters places the border between the runs.
    ASSERT_EQ(ATSUMeasureText(layout, 0, 6, &before, &sansAfter, &ascent, &descent), noErr);
    const int row = static_cast<int>(std::floor(y + top - thickness / 2));
    // Starts and stops a pixel inside the stroke, away from its partly covered ends.
    for (int column = static_cast<int>(x) + 1; column < x + points(after) - 1; ++column) {
      const Rgba& pixel = pixels.at(column, row);
      // Columns next to the border are left out, since both colours may mix there. With the border
      // at 100, column 98 counts as sans and 102 as serif, while 99 to 101 are not checked.
      const bool inSerif = column > x + points(sansAfter) + 1;
      const bool inSans = column < x + points(sansAfter) - 1;
      if (inSans || inSerif) {
        // The wide tolerance allows for a row the stroke covers only in part. A gap would still
        // fail: white is a full 1 away from black, and from blue in red and green.
        EXPECT_LE(largestDifference(pixel, inSans ? Rgba{0, 0, 0, 1} : Rgba{0, 0, 1, 1}), 0.3f)
            << column;
      }
    }
  }
}

// The redraw highlight draws the text again over the highlight colour: its
// underline too.
TEST_F(StrokesTest, RedrawnHighlightKeepsTheUnderline) {
  const double x = 20, y = 60;
  ATSUStyle style = sansStyle(30);
  setAttribute(style, kATSUQDUnderlineTag, kOn);
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(u"mmmm", style, context);
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundColor;
  // White, like the page, so that unhighlighting can bring back the first image.
  data.unhighlightData.backgroundColor = ATSURGBAlphaColor{1, 1, 1, 1};
  ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);
  const Pixels drawn = readPixels(context);
  ASSERT_EQ(ATSUHighlightText(layout, fixed(x), fixed(y), 0, 4), noErr);
  ASSERT_EQ(ATSUUnhighlightText(layout, fixed(x), fixed(y), 0, 4), noErr);
  // A redraw without the underline would leave a blank band where the stroke was.
  EXPECT_LE(largestDifference(readPixels(context), drawn), 2 * kChannelStep);
  CairoCanvas tables;
  const StrokeTables sans = tables.strokeTables(kSansFile);
  const int row = static_cast<int>(std::floor(
      y + 30 * (sans.underlinePosition - sans.underlineThickness / 2) / sans.unitsPerEm));
  // Makes sure the first drawing had an underline at all; two images without one would also match.
  EXPECT_LT(drawn.at(static_cast<int>(x) + 10, row)[0], 0.3f);
}

}  // namespace
