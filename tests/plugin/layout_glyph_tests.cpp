// ATSUTextLayoutVXN's GlyphInfo: the glyph list and its glyph objects,
// checked against what the platform reports for the same layout and style.
#include <vector>

#include "layout_program.h"

namespace {

// Asks a text layout for its glyphs through the plugin's GlyphInfo and checks the returned list
// and glyph objects against the platform's own answers. Each test starts with a fresh "abcde"
// layout in a 20-point style. The plugin is called through the host objects, while platformGlyphs
// and platformStyle take the references behind those same objects and ask the platform directly,
// so both sides describe one layout and one style. Other tests force a platform status first, to
// see which results survive a failure.
class LayoutGlyphs : public LayoutProgram {
 protected:
  void SetUp() override {
    LayoutProgram::SetUp();
    style = newStyle("DejaVu Sans", 20.0);
    layout = layoutWith("abcde", style);
  }
  // The fixture's members outlive TearDown, so both references are dropped here, before the base
  // class tears down.
  void TearDown() override {
    layout = host::Object();
    style = host::Object();
    LayoutProgram::TearDown();
  }

  // A length of -1 reaches to the end of the text, so offset 0 with -1 gives all five glyphs of
  // "abcde". The metrics style only decides what the glyphs are measured with; nil still gives the
  // glyphs, without metrics.
  host::Value glyphInfo(int32_t offset, int32_t length, const host::Value& metricsStyle) {
    return layout.call("GlyphInfo", {offset, length, metricsStyle, false, false});
  }

  // The platform's glyph records for the range.
  std::vector<ATSUGlyphInfo> platformGlyphs(UniCharArrayOffset offset, UniCharCount length) {
    // The first call passes no buffer and only learns the size in bytes; the second fills a buffer
    // of that size.
    ByteCount size = 0;
    EXPECT_EQ(ATSUGetGlyphInfo(platformLayout(layout), offset, length, &size, nullptr), noErr);
    std::vector<uint8_t> buffer(size);
    auto* info = reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data());
    EXPECT_EQ(ATSUGetGlyphInfo(platformLayout(layout), offset, length, &size, info), noErr);
    // The records follow the array's header in the byte buffer, so they are copied out before the
    // buffer goes at return.
    return std::vector<ATSUGlyphInfo>(info->glyphs, info->glyphs + info->numGlyphs);
  }

  ATSUStyle platformStyle() const {
    // Handle is a signed 32-bit integer. Going through uint32_t keeps a set top bit from being
    // sign-extended in a 64-bit pointer: -2 becomes 0xFFFFFFFE, not 0xFFFFFFFFFFFFFFFE.
    return reinterpret_cast<ATSUStyle>(
        static_cast<uintptr_t>(static_cast<uint32_t>(style.get("Handle").asInteger())));
  }

  host::Object style;
  host::Object layout;
};

TEST_F(LayoutGlyphs, EachGlyphCarriesItsRecordAndBothMetrics) {
  host::Object list = glyphInfo(0, -1, style).asObject();
  ASSERT_FALSE(list.isNil());
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  ASSERT_EQ(list.get("Count").asInteger(), 5);

  const std::vector<ATSUGlyphInfo> records = platformGlyphs(0, kATSUToTextEnd);
  ASSERT_EQ(records.size(), 5u);
  std::vector<GlyphID> ids;
  for (const ATSUGlyphInfo& r : records) ids.push_back(r.glyphID);
  ATSGlyphIdealMetrics ideal[5];
  ATSGlyphScreenMetrics screen[5];
  // The stride of sizeof(GlyphID) says that the ids lie next to each other, which is why they were
  // first gathered out of the larger records.
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(platformStyle(), 5, ids.data(), sizeof(GlyphID), ideal),
            noErr);
  ASSERT_EQ(ATSUGlyphGetScreenMetrics(platformStyle(), 5, ids.data(), sizeof(GlyphID), false, false,
                                      screen),
            noErr);

  for (int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    host::Object glyph = list.call("Item", {i}).asObject();
    ASSERT_FALSE(glyph.isNil());
    EXPECT_EQ(glyph.className(), "ATSFontGlyphVXN");
    EXPECT_EQ(glyph.get("CharIndex").asInteger(), i);
    EXPECT_EQ(glyph.get("GlyphID").asInteger(), records[i].glyphID);
    EXPECT_EQ(glyph.get("LayoutFlags").asInteger(), static_cast<int32_t>(records[i].layoutFlags));
    // Exact comparison of floats is meant here: the expected value is the platform's own number,
    // not one worked out again with rounding.
    EXPECT_EQ(glyph.get("IdealX").asSingle(), records[i].idealX);
    EXPECT_EQ(glyph.get("DeltaY").asSingle(), records[i].deltaY);
    EXPECT_EQ(glyph.get("ScreenX").asInteger(), records[i].screenX);
    EXPECT_EQ(glyph.get("CaretX").asInteger(), records[i].caretX);
    EXPECT_TRUE(glyph.get("IdealValues").asBoolean());
    EXPECT_TRUE(glyph.get("ScreenValues").asBoolean());
    EXPECT_EQ(glyph.get("IdealAdvanceX").asSingle(), ideal[i].advance.x);
    // Equality alone would also hold if both sides were zero; the lower bound shows that a real
    // advance came through.
    EXPECT_GT(glyph.get("IdealAdvanceX").asSingle(), 5.0f);
    EXPECT_EQ(glyph.get("IdealSideBearingX").asSingle(), ideal[i].sideBearing.x);
    EXPECT_EQ(glyph.get("IdealOtherSideBearingX").asSingle(), ideal[i].otherSideBearing.x);
    EXPECT_EQ(glyph.get("ScreenDeviceAdvanceX").asSingle(), screen[i].deviceAdvance.x);
    EXPECT_EQ(glyph.get("ScreenTopLeftX").asSingle(), screen[i].topLeft.x);
    EXPECT_EQ(glyph.get("ScreenTopLeftY").asSingle(), screen[i].topLeft.y);
    EXPECT_EQ(glyph.get("ScreenHeight").asInteger(), static_cast<int32_t>(screen[i].height));
    EXPECT_EQ(glyph.get("ScreenWidth").asInteger(), static_cast<int32_t>(screen[i].width));
    EXPECT_GT(glyph.get("ScreenHeight").asInteger(), 5);
    EXPECT_EQ(glyph.get("ScreenSideBearingX").asSingle(), screen[i].sideBearing.x);
    EXPECT_EQ(glyph.get("ScreenOtherSideBearingY").asSingle(), screen[i].otherSideBearing.y);
  }
  EXPECT_LT(list.call("Item", {0}).asObject().get("IdealX").asSingle(),
            list.call("Item", {4}).asObject().get("IdealX").asSingle());
  // Items count from 0, so with five glyphs the last is 4, and an index just outside either end
  // gives nil.
  EXPECT_TRUE(list.call("Item", {5}).isNil());
  EXPECT_TRUE(list.call("Item", {-1}).isNil());
}

// A glyph another face drew has that face's metrics, and the others keep
// theirs: as the face's own style measures them.
TEST_F(LayoutGlyphs, AFallbackGlyphHasItsOwnFacesMetricsAndTheOthersTheirs) {
  // Thai ko kai, which FreeSerif has and DejaVu Sans not: three UTF-16 units.
  host::Object mixed = rt.create("ATSUTextLayoutVXN");
  // The text is five UTF-8 bytes, but lengths count UTF-16 units: a, b and U+0E01 make 3. One run
  // of 3 puts the whole text in the DejaVu Sans style, so the other face can come only from font
  // matching.
  mixed.call("CreateTextLayoutWithText",
             {std::string("ab\xe0\xb8\x81"), 0, 3, 3, 1, entries({3}), styleHandles({style})});
  ASSERT_EQ(mixed.get("Lasterror").asInteger(), 0);
  // Lets the platform draw a character that the style's font lacks with another font's glyph.
  mixed.set("TransientFontMatching", true);
  host::Object list = mixed.call("GlyphInfo", {0, -1, style, false, false}).asObject();
  ASSERT_FALSE(list.isNil());
  ASSERT_EQ(list.get("Count").asInteger(), 3);
  host::Object serif = newStyle("FreeSerif", 20.0);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    host::Object glyph = list.call("Item", {i}).asObject();
    ASSERT_TRUE(glyph.get("IdealValues").asBoolean());
    ASSERT_TRUE(glyph.get("ScreenValues").asBoolean());
    auto id = static_cast<GlyphID>(glyph.get("GlyphID").asInteger());
    // Glyph ids have meaning only within their own font, so the Thai glyph at index 2 must be
    // measured in the FreeSerif style; its id in DejaVu Sans would name some other glyph. Both
    // styles are 20 points, so the sizes agree.
    const host::Object& drawnIn = i == 2 ? serif : style;
    const auto handle = reinterpret_cast<ATSUStyle>(
        static_cast<uintptr_t>(static_cast<uint32_t>(drawnIn.get("Handle").asInteger())));
    ATSGlyphIdealMetrics ideal{};
    ATSGlyphScreenMetrics screen{};
    ASSERT_EQ(ATSUGlyphGetIdealMetrics(handle, 1, &id, sizeof id, &ideal), noErr);
    ASSERT_EQ(ATSUGlyphGetScreenMetrics(handle, 1, &id, sizeof id, false, false, &screen), noErr);
    EXPECT_EQ(glyph.get("IdealAdvanceX").asSingle(), ideal.advance.x);
    EXPECT_EQ(glyph.get("IdealSideBearingY").asSingle(), ideal.sideBearing.y);
    EXPECT_EQ(glyph.get("ScreenWidth").asInteger(), static_cast<int32_t>(screen.width));
    EXPECT_EQ(glyph.get("ScreenTopLeftY").asSingle(), screen.topLeft.y);
    EXPECT_GT(glyph.get("IdealAdvanceX").asSingle(), 5.0f);
  }
}

TEST_F(LayoutGlyphs, WithoutAUsableStyleTheGlyphsHaveNoMetrics) {
  host::Object zeroHandle = rt.create("ATSUStyleVXN");
  // A nil style and a style object with no platform style behind it must act alike: the call
  // succeeds and only the metrics are left out.
  for (const host::Value& metricsStyle : {host::Value(host::Nil{}), host::Value(zeroHandle)}) {
    host::Object list = glyphInfo(0, -1, metricsStyle).asObject();
    ASSERT_FALSE(list.isNil());
    EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
    ASSERT_EQ(list.get("Count").asInteger(), 5);
    for (int32_t i = 0; i < 5; ++i) {
      host::Object glyph = list.call("Item", {i}).asObject();
      EXPECT_FALSE(glyph.get("IdealValues").asBoolean());
      EXPECT_FALSE(glyph.get("ScreenValues").asBoolean());
      EXPECT_EQ(glyph.get("IdealAdvanceX").asSingle(), 0.0f);
      EXPECT_EQ(glyph.get("ScreenHeight").asInteger(), 0);
      EXPECT_EQ(glyph.get("CharIndex").asInteger(), i);
      // Glyph 0 is a font's missing-glyph shape, so a nonzero id shows that the character was
      // really mapped.
      EXPECT_NE(glyph.get("GlyphID").asInteger(), 0);
    }
  }
}

TEST_F(LayoutGlyphs, AFailedMetricsCallLeavesOnlyThatKindOut) {
  // Only the screen call fails, once. The ideal metrics come from a separate call and must stay,
  // and Lasterror stays 0 because the list itself was made.
  PlatformForceStatus("ATSUGlyphGetScreenMetrics", 1, kATSUInvalidStyleErr);
  host::Object list = glyphInfo(0, -1, style).asObject();
  ASSERT_FALSE(list.isNil());
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  host::Object glyph = list.call("Item", {2}).asObject();
  EXPECT_TRUE(glyph.get("IdealValues").asBoolean());
  EXPECT_FALSE(glyph.get("ScreenValues").asBoolean());
  EXPECT_EQ(glyph.get("ScreenDeviceAdvanceX").asSingle(), 0.0f);
}

TEST_F(LayoutGlyphs, ARangeCountsItsCharactersFromTheTextsStart) {
  // The range covers c and d, whose indexes in the whole text are 2 and 3; counted from the
  // range's start they would be 0 and 1.
  host::Object list = glyphInfo(2, 2, host::Nil{}).asObject();
  ASSERT_EQ(list.get("Count").asInteger(), 2);
  EXPECT_EQ(list.call("Item", {0}).asObject().get("CharIndex").asInteger(), 2);
  EXPECT_EQ(list.call("Item", {1}).asObject().get("CharIndex").asInteger(), 3);
}

TEST_F(LayoutGlyphs, ALigatureIsOneGlyphForItsCharacters) {
  host::Object serif = newStyle("FreeSerif", 20.0);
  host::Object ligated = layoutWith("office", serif);
  host::Object list = ligated.call("GlyphInfo", {0, -1, serif, false, false}).asObject();
  ASSERT_FALSE(list.isNil());
  const int32_t count = list.get("Count").asInteger();
  ASSERT_LT(count, 6) << "ffi is one glyph";
  std::vector<int32_t> characters;
  for (int32_t i = 0; i < count; ++i) {
    characters.push_back(list.call("Item", {i}).asObject().get("CharIndex").asInteger());
  }
  // In "office" the letters f, f, i stand at 1, 2 and 3. Joined in one glyph they leave o, ffi, c,
  // e with character indexes 0, 1, 4, 5.
  EXPECT_EQ(characters.front(), 0);
  EXPECT_EQ(characters.back(), 5);
  EXPECT_EQ(characters[1], 1) << "the ligature starts at its first character";
  EXPECT_EQ(characters[2], 4) << "and the next glyph at the character after it";
}

TEST_F(LayoutGlyphs, CloseLetsGoOfTheGlyphsButNotOfAnItemHeldElsewhere) {
  host::Object list = glyphInfo(0, -1, style).asObject();
  host::Object kept = list.call("Item", {1}).asObject();
  list.call("Close");
  EXPECT_EQ(list.get("Count").asInteger(), 0);
  EXPECT_TRUE(list.call("Item", {0}).isNil());
  // Closing again, with the list already empty, must do no harm, and the item held by the program
  // keeps its values.
  list.call("Close");
  EXPECT_EQ(kept.get("CharIndex").asInteger(), 1);
}

struct FailureCase {
  const char* label;
  int skip;  // calls of ATSUGetGlyphInfo that run normally first
  int32_t lasterror;
};

// GoogleTest finds this overload through the argument's type and prints the label instead of the
// struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.label;
}

class GlyphInfoFailures : public LayoutGlyphs, public testing::WithParamInterface<FailureCase> {};

TEST_P(GlyphInfoFailures, GiveNil) {
  // GlyphInfo asks for the size first and then fetches, so skipping 0 calls fails the size query
  // and skipping 1 fails the fetch.
  PlatformForceStatusAfter("ATSUGetGlyphInfo", GetParam().skip, 1, kATSULowLevelErr);
  EXPECT_TRUE(glyphInfo(0, -1, style).isNil());
  EXPECT_EQ(layout.get("Lasterror").asInteger(), GetParam().lasterror);
}

// The expected errors differ: a failed size query is reported as -1, while a failed fetch passes
// on the platform's status.
INSTANTIATE_TEST_SUITE_P(Failures, GlyphInfoFailures,
                         testing::Values(FailureCase{"sizeQuery", 0, -1},
                                         FailureCase{"fetch", 1, kATSULowLevelErr}),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           // The label becomes the end of the test's name, so it must be unique
                           // and hold only letters, digits and underscores.
                           return info.param.label;
                         });

TEST_F(LayoutGlyphs, NoLayoutOrNoGlyphsGiveNil) {
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  EXPECT_TRUE(empty.call("GlyphInfo", {0, -1, style, false, false}).isNil());
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);

  // An empty range gives nil just as a failure does; only Lasterror, 0 here and -1 for the object
  // without a layout, tells them apart.
  EXPECT_TRUE(glyphInfo(3, 0, style).isNil());
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0) << "no glyphs is no failure";
}

}  // namespace
