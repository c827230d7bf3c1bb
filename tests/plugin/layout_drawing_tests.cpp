// ATSUTextLayoutVXN drawing into a bitmap context, highlighting, measuring and
// the bounds of the drawn image, through the host runtime and the plugin.
#include <QuartzBitmapContext.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "layout_program.h"

namespace {

// Bitmap size in pixels. ink() also starts its left and bottom from these, one past the last valid
// column and row.
constexpr int kWidth = 300, kHeight = 80;

// Draws "Hello" at 24 points through the plugin into a white bitmap, then reads the pixels from
// the platform. Tests judge the drawing by its ink bounds, by exact pixel comparison, or by
// counting coloured pixels.
class LayoutDrawing : public LayoutProgram {
 protected:
  void SetUp() override {
    LayoutProgram::SetUp();
    // Counted before the context is made, so that TearDown can demand the same number after
    // releasing it. This catches a context retained and not released by the plugin or the layout.
    contextsBefore = PlatformLiveObjectCount("CGContext");
    const float white[4] = {1, 1, 1, 1};
    context = PlatformCreateBitmapContext(kWidth, kHeight, white);
    ASSERT_NE(context, nullptr);
    style = newStyle("DejaVu Sans", 24.0);
    layout = layoutWith("Hello", style);
    layout.call("SetCGContext", {contextHandle()});
    ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  }
  void TearDown() override {
    // The layout goes before the context because its control refers to that context. The live
    // count is taken after the release and before the base is torn down.
    layout = host::Object();
    style = host::Object();
    CGContextRelease(context);
    EXPECT_EQ(PlatformLiveObjectCount("CGContext"), contextsBefore) << "contexts left behind";
    LayoutProgram::TearDown();
  }

  // Programs pass a context as a host integer, which is 32 bits wide, so the address must fit in
  // 32 bits for the plugin to recover the same pointer. An address with the top bit set arrives as
  // a negative number with the same bits.
  int32_t contextHandle() const {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(context));
  }

  // One minus the smallest channel: white gives 0 and black 1. A saturated colour also counts as
  // dark, so ink() sees a painted highlight as well as text.
  float darkness(int x, int y) const {
    float rgba[4] = {};
    EXPECT_EQ(PlatformReadContextPixel(context, x, y, rgba), noErr);
    return 1.0f - std::min({rgba[0], rgba[1], rgba[2]});
  }

  // The rows (from the bottom) and columns that hold ink.
  struct Ink {
    // The bounds are inclusive and start inside out, so the first ink pixel replaces all four.
    // Until then right stays -1 and any() is false.
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    bool any() const { return right >= 0; }
  };
  Ink ink() const {
    Ink found;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Skips the faintest antialiased edge pixels, so the ink may end slightly inside the
        // measured image; the bounds tests leave room for that.
        if (darkness(x, y) < 0.25f) continue;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
        found.bottom = std::min(found.bottom, y);
        found.top = std::max(found.top, y);
      }
    }
    return found;
  }

  // Row by row from the bottom, in a fixed order, so two results can be compared with ==, without
  // a tolerance.
  std::vector<float> pixels() const {
    std::vector<float> all;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) all.push_back(darkness(x, y));
    }
    return all;
  }

  // Pixels that are neither white, black nor grey: a colour was painted.
  int highlightPixels() const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        float rgba[4] = {};
        PlatformReadContextPixel(context, x, y, rgba);
        // Grey levels have equal channels and give 0. The test sees colours with more blue than
        // red; a reddish highlight would not be counted.
        if (rgba[2] - rgba[0] > 0.1f) ++count;
      }
    }
    return count;
  }

  CGContextRef context = nullptr;
  UInt32 contextsBefore = 0;
  host::Object style;
  host::Object layout;
};

// Columns match the image bounds; its rows are y-down around the origin, so
// the ink lies mirrored about the baseline in the y-up context.
TEST_F(LayoutDrawing, InkAppearsWhereTheImageBoundsSay) {
  // Fractional origins that 16.16 holds exactly (20.5 is 0x00148000), so rounding to whole pixels
  // is exercised without conversion error.
  const double x = 20.5, y = 30.25;
  int32_t left = -1, top = -1, width = -1, height = -1;
  ASSERT_TRUE(layout
                  .call("MeasureTextImage", {0, -1, x, y, host::byRef(left), host::byRef(top),
                                             host::byRef(width), host::byRef(height)})
                  .asBoolean());
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  // Lower limits on the size, so that an empty or tiny image cannot satisfy the comparisons below.
  ASSERT_GT(width, 40);
  ASSERT_GT(height, 12);

  // Measuring must not paint; the ink found later then comes from DrawText alone.
  EXPECT_FALSE(ink().any());
  layout.call("DrawText", {0, -1, x, y});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  const Ink drawn = ink();
  ASSERT_TRUE(drawn.any());
  EXPECT_GE(drawn.left, left);
  EXPECT_LT(drawn.right, left + width);
  EXPECT_LE(drawn.left, left + 1);
  // The last column of the image is left + width - 1, so this lets the ink stop one column short
  // of it.
  EXPECT_GE(drawn.right, left + width - 2);
  // A y-down row t lies y - t above the origin, which is y + (y - t) = 2y - t in the y-up bitmap.
  // With y = 30.25 and a top of 12, the edge is at 60.5 - 12 = 48.5, and the highest ink row must
  // lie from 45.5 up to below 48.5.
  const double highest = 2 * y - top;            // y-up edge of the image's top row
  const double lowest = 2 * y - (top + height);  // and of its bottom row
  EXPECT_LT(drawn.top, highest);
  EXPECT_GE(drawn.top, highest - 3);
  EXPECT_GE(drawn.bottom + 1, lowest);
  EXPECT_LE(drawn.bottom, lowest + 3);
}

TEST_F(LayoutDrawing, TheImageMovesWithTheFixedPointOrigin) {
  int32_t at[4] = {}, moved[4] = {};
  layout.call("MeasureTextImage", {0, -1, 10.0, 40.0, host::byRef(at[0]), host::byRef(at[1]),
                                   host::byRef(at[2]), host::byRef(at[3])});
  layout.call("MeasureTextImage", {0, -1, 110.0, 20.0, host::byRef(moved[0]), host::byRef(moved[1]),
                                   host::byRef(moved[2]), host::byRef(moved[3])});
  // Both moves are whole pixels, so position shifts by exactly that much and the size stays put.
  // Going from y 40 to 20 gives -20 because the bounds follow the y-down origin.
  EXPECT_EQ(moved[0] - at[0], 100);
  EXPECT_EQ(moved[1] - at[1], -20);
  EXPECT_EQ(moved[2], at[2]);
  EXPECT_EQ(moved[3], at[3]);
}

TEST_F(LayoutDrawing, InvertedHighlightingComesOffExactly) {
  layout.call("DrawText", {0, -1, 20.0, 30.0});
  const std::vector<float> drawn = pixels();
  // Offset 1 and length 3 cover "ell". Inversion undoes itself only over the same pixels, so the
  // unhighlight call has to repeat the origin and range exactly.
  layout.call("HighlightText", {20.0, 30.0, 1, 3});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_NE(pixels(), drawn);
  layout.call("UnhighlightText", {20.0, 30.0, 1, 3});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(pixels(), drawn);
}

TEST_F(LayoutDrawing, RedrawHighlightingRepaintsTheGivenBackground) {
  EXPECT_EQ(rt.constant("ATSUTextLayoutVXN", "kRedrawHighlighting"), 1);
  // Method 1 takes a background colour, which unhighlighting paints before drawing the text again.
  // It is white here to match the bitmap; another colour would leave a visible patch.
  layout.call("SetHighlightingMethod", {1, 1.0, 1.0, 1.0, 1.0});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  layout.call("DrawText", {0, -1, 20.0, 30.0});
  // Taken before highlighting, because the highlight itself would count as ink.
  const Ink drawn = ink();
  layout.call("HighlightText", {20.0, 30.0, 0, -1});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_GT(highlightPixels(), 100) << "the highlight colour behind the text";
  layout.call("UnhighlightText", {20.0, 30.0, 0, -1});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(highlightPixels(), 0) << "white again";
  const Ink redrawn = ink();
  EXPECT_EQ(redrawn.left, drawn.left);
  EXPECT_EQ(redrawn.right, drawn.right);
  EXPECT_EQ(redrawn.top, drawn.top);

  // The method is ATSUI's to refuse.
  layout.call("SetHighlightingMethod", {7, 1.0, 1.0, 1.0, 1.0});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), paramErr);
}

TEST_F(LayoutDrawing, MeasureTextGivesATSUIsFixedValuesAsDoubles) {
  // Starting from -1 makes an output that was not written stand out from a measured value or a
  // zero.
  double before = -1, after = -1, ascent = -1, descent = -1;
  layout.call("MeasureText", {0, -1, host::byRef(before), host::byRef(after), host::byRef(ascent),
                              host::byRef(descent)});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  // The same measurement straight from ATSUI, for the same range: the program's -1 length stands
  // for kATSUToTextEnd. Dividing a 32-bit Fixed by 65536 is exact in a double, so equality is safe
  // to demand.
  ATSUTextMeasurement raw[4] = {};
  ASSERT_EQ(ATSUMeasureText(platformLayout(layout), 0, kATSUToTextEnd, &raw[0], &raw[1], &raw[2],
                            &raw[3]),
            noErr);
  EXPECT_EQ(before, raw[0] / 65536.0);
  EXPECT_EQ(after, raw[1] / 65536.0);
  EXPECT_EQ(ascent, raw[2] / 65536.0);
  EXPECT_EQ(descent, raw[3] / 65536.0);
  EXPECT_GT(after - before, 50.0);
  EXPECT_GT(ascent, 15.0);

  PlatformForceStatus("ATSUMeasureText", 1, kATSULowLevelErr);
  layout.call("MeasureText", {0, -1, host::byRef(before), host::byRef(after), host::byRef(ascent),
                              host::byRef(descent)});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
  // The variables still held the good measurement, so these zeros prove that a failure overwrites
  // the outputs and leaves no stale numbers.
  EXPECT_EQ(before, 0.0);
  EXPECT_EQ(after, 0.0);
  EXPECT_EQ(ascent, 0.0);
  EXPECT_EQ(descent, 0.0);
}

TEST_F(LayoutDrawing, ImageBoundsNeedALayoutAndASuccess) {
  int32_t bounds[4] = {9, 9, 9, 9};
  auto measure = [&](host::Object& target) {
    return target
        .call("MeasureTextImage", {0, -1, 0.0, 0.0, host::byRef(bounds[0]), host::byRef(bounds[1]),
                                   host::byRef(bounds[2]), host::byRef(bounds[3])})
        .asBoolean();
  };
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  // One forced failure serves both halves. The empty layout must leave it pending, as it answers
  // -1 without ATSUI; the real layout then uses it up. The order of the two measure calls
  // therefore matters.
  PlatformForceStatus("ATSUMeasureTextImage", 1, kATSULowLevelErr);
  EXPECT_FALSE(measure(empty));
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(PlatformForcedCallsPending("ATSUMeasureTextImage"), 1) << "ATSUI asked";
  for (int32_t b : bounds) EXPECT_EQ(b, 0);

  // Back to 9, since the first half has already zeroed the array and would hide outputs left
  // unwritten.
  std::fill(std::begin(bounds), std::end(bounds), 9);
  EXPECT_FALSE(measure(layout));
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
  for (int32_t b : bounds) EXPECT_EQ(b, 0);
}

TEST_F(LayoutDrawing, AContextOfZeroIsATSUIsToAnswer) {
  layout.call("SetCGContext", {0});
  const int32_t tag = kATSUCGContextTag;
  CGContextRef none = nullptr;
  // The expected status is not written down but obtained by making the same call directly with a
  // null context, so the test holds whether ATSUI accepts or refuses it.
  const ATSUAttributeTag tags[] = {static_cast<ATSUAttributeTag>(tag)};
  const ByteCount sizes[] = {sizeof none};
  const ATSUAttributeValuePtr values[] = {&none};
  EXPECT_EQ(layout.get("Lasterror").asInteger(),
            ATSUSetLayoutControls(platformLayout(layout), 1, tags, sizes, values));
}

struct PassThroughCase {
  const char* method;
  std::vector<host::Value> arguments;
};

void PrintTo(const PassThroughCase& c, std::ostream* out) {
  *out << c.method;
}

// Derives from LayoutProgram and not from LayoutDrawing, as nothing is drawn and no bitmap is
// needed.
class PassThroughWithoutALayout : public LayoutProgram,
                                  public testing::WithParamInterface<PassThroughCase> {};

// These methods do not check for a layout themselves; the status must be ATSUI's and not the
// plugin's -1. GetSoftLineBreaks belongs here too, although it answers -1 when a real layout has
// no breaks.
TEST_P(PassThroughWithoutALayout, ReportsATSUIsStatusForTheNullLayout) {
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  empty.call(GetParam().method, GetParam().arguments);
  EXPECT_EQ(empty.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, PassThroughWithoutALayout,
    testing::Values(PassThroughCase{"DrawText", {0, -1, 10.5, 20.25}},
                    PassThroughCase{"HighlightText", {1.0, 2.0, 0, -1}},
                    PassThroughCase{"UnhighlightText", {1.0, 2.0, 0, -1}},
                    PassThroughCase{"SetCGContext", {0}},
                    PassThroughCase{"SetHighlightingMethod", {0, 1.0, 1.0, 1.0, 1.0}},
                    PassThroughCase{"Idle", {}}, PassThroughCase{"ClearLayoutCache", {-1}},
                    PassThroughCase{"SetSoftLineBreak", {3}},
                    PassThroughCase{"ClearSoftLineBreaks", {0, -1}},
                    PassThroughCase{"GetSoftLineBreaks", {0, -1}}),
    [](const testing::TestParamInfo<PassThroughCase>& info) { return info.param.method; });

// Reads the block as native-order 32-bit offsets, four bytes each, so a 12-byte block gives three.
// Copying avoids relying on the block's alignment.
std::vector<uint32_t> offsetsIn(const host::Object& block) {
  std::vector<uint32_t> offsets(static_cast<size_t>(block.memoryBlockSize()) / 4);
  std::memcpy(offsets.data(), block.memoryBlockData(), offsets.size() * 4);
  return offsets;
}

TEST_F(LayoutDrawing, SoftBreaksComeBackAsABlockOfOffsets) {
  host::Object longer = layoutWith("one two three four five", style);
  EXPECT_TRUE(longer.call("GetSoftLineBreaks", {0, -1}).isNil());
  EXPECT_EQ(longer.get("Lasterror").asInteger(), -1) << "no breaks, no buffer";

  // Set out of order on purpose: 4, 8 and 14 are the starts of "two", "three" and "four", and must
  // come back sorted.
  for (int32_t at : {14, 4, 8}) {
    longer.call("SetSoftLineBreak", {at});
    ASSERT_EQ(longer.get("Lasterror").asInteger(), 0);
  }
  host::Object breaks = longer.call("GetSoftLineBreaks", {0, -1}).asObject();
  EXPECT_EQ(longer.get("Lasterror").asInteger(), 0);
  ASSERT_EQ(breaks.memoryBlockSize(), 12);
  EXPECT_EQ(offsetsIn(breaks), (std::vector<uint32_t>{4, 8, 14}));

  // Offset 5 and length 18 reach the end of the 23-character text, so the break at 4 falls
  // outside.
  host::Object later = longer.call("GetSoftLineBreaks", {5, 18}).asObject();
  EXPECT_EQ(offsetsIn(later), (std::vector<uint32_t>{8, 14}));

  // Covers offsets 0 to 9, which removes 4 and 8 and leaves 14.
  longer.call("ClearSoftLineBreaks", {0, 10});
  EXPECT_EQ(longer.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(offsetsIn(longer.call("GetSoftLineBreaks", {0, -1}).asObject()),
            std::vector<uint32_t>{14});

  // The plugin asks ATSUI twice, for the count and then for the offsets. This fails the first
  // call; the forced status further down lets one call succeed and fails the second, so both paths
  // must end in nil.
  PlatformForceStatus("ATSUGetSoftLineBreaks", 1, kATSULowLevelErr);
  EXPECT_TRUE(longer.call("GetSoftLineBreaks", {0, -1}).isNil());
  EXPECT_EQ(longer.get("Lasterror").asInteger(), kATSULowLevelErr);
  PlatformForceStatusAfter("ATSUGetSoftLineBreaks", 1, 1, kATSULowLevelErr);
  EXPECT_TRUE(longer.call("GetSoftLineBreaks", {0, -1}).isNil()) << "the fetch failed";
  EXPECT_EQ(longer.get("Lasterror").asInteger(), kATSULowLevelErr);
}

TEST_F(LayoutDrawing, IdleAndClearingTheCacheKeepTheDrawing) {
  layout.call("DrawText", {0, -1, 20.0, 30.0});
  const std::vector<float> drawn = pixels();
  layout.call("ClearLayoutCache", {-1});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  layout.call("Idle");
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);

  const float white[4] = {1, 1, 1, 1};
  // The second drawing needs a fresh white bitmap, since painting over the first would darken its
  // antialiased edges. The old context stays alive until the layout has been pointed at the new
  // one, and is released here because TearDown releases just the one in the member.
  CGContextRef first = context;
  context = PlatformCreateBitmapContext(kWidth, kHeight, white);
  layout.call("SetCGContext", {contextHandle()});
  layout.call("DrawText", {0, -1, 20.0, 30.0});
  EXPECT_EQ(pixels(), drawn) << "the same pixels from the line laid out again";
  CGContextRelease(first);
}

}  // namespace
