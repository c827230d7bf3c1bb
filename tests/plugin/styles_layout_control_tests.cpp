// The one-tag layout and line control functions, called directly on platform
// layouts: each passes its value with its kind's width; a line without a
// value of its own reads the layout's, and only "not set" falls back.
#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <cstring>
#include <vector>

#include "styles/tag_access.h"

namespace {

// Static storage matters: the layout is created over this buffer by pointer, so the text must
// outlive each layout made from it.
const UniChar kText[] = {'l', 'i', 'n', 'e', ' ', 'o', 'n', 'e'};
// A count of UniChars, not bytes: 16 bytes divided by 2 gives 8.
constexpr UniCharCount kLength = sizeof kText / sizeof kText[0];

// Each test gets a fresh layout with one style run over the whole text and no controls set, so
// values from one test cannot reach another.
class LayoutTagAccess : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    UniCharCount runLength = kLength;
    ASSERT_EQ(
        ATSUCreateTextLayoutWithTextPtr(kText, 0, kLength, kLength, 1, &runLength, &style, &layout),
        noErr);
  }
  // The layout goes before the style its run refers to. Resetting the controls drops forced
  // statuses that a test did not use up, which would otherwise hit the next one.
  void TearDown() override {
    ATSUDisposeTextLayout(layout);
    ATSUDisposeStyle(style);
    PlatformResetTestControls();
  }

  // Asks for the size first and then for the bytes, so the width compared is the one the platform
  // stored, not one assumed by the test.
  std::vector<uint8_t> layoutControl(ATSUAttributeTag tag) {
    ByteCount size = 0;
    EXPECT_EQ(ATSUGetLayoutControl(layout, tag, 0, nullptr, &size), noErr);
    std::vector<uint8_t> bytes(size);
    EXPECT_EQ(ATSUGetLayoutControl(layout, tag, size, bytes.data(), nullptr), noErr);
    return bytes;
  }

  ATSUStyle style = nullptr;
  ATSUTextLayout layout = nullptr;
};

// The bytes are in little-endian order: -2 as a short is 0xFFFE and reads FE FF, and 100 << 16 is
// 0x00640000 and reads 0, 0, 100, 0. A value passed with the wrong width would change the length
// of the vector.
TEST_F(LayoutTagAccess, EachKindPassesItsWidth) {
  ASSERT_EQ(atsuSetBooleanLayoutControl(layout, 1, kATSULineDirectionTag), noErr);
  EXPECT_EQ(layoutControl(kATSULineDirectionTag), (std::vector<uint8_t>{1}));
  ASSERT_EQ(atsuSetShortLayoutControl(layout, -2, kATSULineLangRegionTag), noErr);
  EXPECT_EQ(layoutControl(kATSULineLangRegionTag), (std::vector<uint8_t>{0xFE, 0xFF}));
  ASSERT_EQ(atsuSetFixedLayoutControl(layout, 100 << 16, kATSULineWidthTag), noErr);
  EXPECT_EQ(layoutControl(kATSULineWidthTag), (std::vector<uint8_t>{0, 0, 100, 0}));
  ASSERT_EQ(atsuSetFractLayoutControl(layout, 0x20000000, kATSULineFlushFactorTag), noErr);
  EXPECT_EQ(layoutControl(kATSULineFlushFactorTag), (std::vector<uint8_t>{0, 0, 0, 0x20}));
  ASSERT_EQ(atsuSetPtrLayoutControl(layout, nullptr, kATSUCGContextTag), noErr);
  EXPECT_EQ(layoutControl(kATSUCGContextTag), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(LayoutTagAccess, SettingPassesThePlatformsStatusOn) {
  // The size tag belongs to styles, so the platform refuses it as a layout or line control.
  // Further down, the offset kLength + 5 is 13, beyond the 8 characters of text.
  EXPECT_EQ(atsuSetFixedLayoutControl(layout, 0, kATSUSizeTag), kATSUInvalidAttributeTagErr);
  EXPECT_EQ(atsuSetFixedLayoutControl(nullptr, 0, kATSULineWidthTag), kATSUInvalidTextLayoutErr);
  EXPECT_EQ(atsuSetFixedLineControl(layout, 0, 0, kATSUSizeTag), kATSUInvalidAttributeTagErr);
  EXPECT_EQ(atsuSetFractLineControl(layout, kLength + 5, 0, kATSULineFlushFactorTag),
            kATSUInvalidTextRangeErr);
}

TEST_F(LayoutTagAccess, LineControlsOverrideTheLayoutForTheirLine) {
  // Starts at 1 so that the 0 expected below must have been written by the call.
  Fixed width = 1;
  // Neither level has a value: the default, as a success.
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineWidthTag, sizeof width, &width), noErr);
  EXPECT_EQ(width, 0);
  // The layout's value reaches a line without one of its own.
  ASSERT_EQ(atsuSetFixedLayoutControl(layout, 200 << 16, kATSULineWidthTag), noErr);
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineWidthTag, sizeof width, &width), noErr);
  EXPECT_EQ(width, 200 << 16);
  ASSERT_EQ(atsuSetFixedLineControl(layout, 0, 50 << 16, kATSULineWidthTag), noErr);
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineWidthTag, sizeof width, &width), noErr);
  EXPECT_EQ(width, 50 << 16);
  // Reading the layout again shows that the line's 50 was stored beside the layout's 200 and did
  // not replace it.
  EXPECT_EQ(atsuGetOneLayoutControl(layout, kATSULineWidthTag, sizeof width, &width), noErr);
  EXPECT_EQ(width, 200 << 16);

  Fract flush = 1;
  // As a Fract, with 30 fraction bits, 0x40000000 is 1.0.
  ASSERT_EQ(atsuSetFractLineControl(layout, 0, 0x40000000, kATSULineFlushFactorTag), noErr);
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineFlushFactorTag, sizeof flush, &flush), noErr);
  EXPECT_EQ(flush, 0x40000000);
}

TEST_F(LayoutTagAccess, OnlyNotSetFallsBackToTheLayout) {
  Fixed width = 0;
  // Both statuses are armed for one call each. The first read fails at the line with an error
  // other than "not set", so it must return that error and leave the layout's forced status
  // pending. The second read finds the line merely unset, goes on to the layout and uses that
  // status up.
  PlatformForceStatus("ATSUGetLineControl", 1, kATSUInvalidTextRangeErr);
  PlatformForceStatus("ATSUGetLayoutControl", 1, kATSULowLevelErr);
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineWidthTag, sizeof width, &width),
            kATSUInvalidTextRangeErr);
  EXPECT_EQ(PlatformForcedCallsPending("ATSUGetLayoutControl"), 1) << "the layout was asked";

  // A fallback read that fails reports its own status.
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineWidthTag, sizeof width, &width),
            kATSULowLevelErr);
  EXPECT_EQ(atsuGetOneLayoutControl(nullptr, kATSULineWidthTag, sizeof width, &width),
            kATSUInvalidTextLayoutErr);
}

}  // namespace
