// The one-tag style attribute functions, called directly on platform styles:
// each passes its value with its kind's width, and reads count an unset tag
// as a success while passing every other status on.
#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <cstring>
#include <functional>
#include <vector>

#include "styles/tag_access.h"

namespace {

// Above Apple's range a style keeps whatever bytes it is given, so the width
// and the bytes of a call show exactly.
constexpr ATSUAttributeTag kApplicationTag = 70001;

// Gives each test a fresh platform style and disposes it afterwards. TearDown also resets the
// platform's test controls, so a status forced in one test can't reach the next.
class StyleTagAccess : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ATSUCreateStyle(&style), noErr); }
  void TearDown() override {
    ATSUDisposeStyle(style);
    PlatformResetTestControls();
  }

  // Asks for the size with no buffer first, then reads exactly that many bytes. The vector's
  // length is therefore the width the style stored, and one comparison checks both width and
  // content.
  std::vector<uint8_t> held(ATSUAttributeTag tag) {
    ByteCount size = 0;
    EXPECT_EQ(ATSUGetAttribute(style, tag, 0, nullptr, &size), noErr);
    std::vector<uint8_t> bytes(size);
    EXPECT_EQ(ATSUGetAttribute(style, tag, size, bytes.data(), nullptr), noErr);
    return bytes;
  }

  ATSUStyle style = nullptr;
};

template <typename T>
std::vector<uint8_t> bytesOf(const T& value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

TEST_F(StyleTagAccess, EachKindPassesItsWidth) {
  int marker = 0;
  const RGBColor color{0x1234, 0x5678, 0x9ABC};
  const struct {
    const char* kind;
    std::function<OSStatus()> set;
    // Expected bytes are little-endian: the short -2 is 0xFFFE and so is held as FE FF.
    std::vector<uint8_t> bytes;
  } kinds[] = {
      {"Boolean", [&] { return atsuSetBooleanAttribute(style, 1, kApplicationTag); }, {1}},
      {"Short", [&] { return atsuSetShortAttribute(style, -2, kApplicationTag); }, {0xFE, 0xFF}},
      {"Int",
       [&] { return atsuSetIntAttribute(style, 0x01020304, kApplicationTag); },
       {4, 3, 2, 1}},
      {"Fixed",
       [&] { return atsuSetFixedAttribute(style, 0x10000, kApplicationTag); },
       {0, 0, 1, 0}},
      {"Fract",
       [&] { return atsuSetFractAttribute(style, 0x40000000, kApplicationTag); },
       {0, 0, 0, 0x40}},
      {"Ptr", [&] { return atsuSetPtrAttribute(style, &marker, kApplicationTag); },
       bytesOf(static_cast<void*>(&marker))},
  };
  // The kinds share one tag, so each set replaces the previous value and width. The set must
  // succeed before held() runs, or the bytes compared would be those of the kind before.
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    ASSERT_EQ(k.set(), noErr);
    EXPECT_EQ(held(kApplicationTag), k.bytes);
  }
  // atsuSetColor takes no tag, so its value is looked up under kATSUColorTag: three 16-bit
  // channels, six bytes.
  ASSERT_EQ(atsuSetColor(style, color), noErr);
  EXPECT_EQ(held(kATSUColorTag), bytesOf(color));
}

TEST_F(StyleTagAccess, SettingPassesThePlatformsStatusOn) {
  // A one-byte Boolean doesn't fit the four-byte size attribute, while a Fixed zero has the right
  // width but is refused as a value.
  EXPECT_EQ(atsuSetBooleanAttribute(style, 1, kATSUSizeTag), kATSUInvalidAttributeSizeErr);
  EXPECT_EQ(atsuSetIntAttribute(style, 1, 200), kATSUInvalidAttributeTagErr);
  EXPECT_EQ(atsuSetFixedAttribute(style, 0, kATSUSizeTag), kATSUInvalidAttributeValueErr);
  EXPECT_EQ(atsuSetColor(nullptr, RGBColor{}), kATSUInvalidStyleErr);
  // The forced status applies to one call. Bold is a valid tag for a Boolean, so memFullErr can
  // come only from the forcing.
  PlatformForceStatus("ATSUSetAttributes", 1, memFullErr);
  EXPECT_EQ(atsuSetBooleanAttribute(style, 1, kATSUQDBoldfaceTag), memFullErr);
}

TEST_F(StyleTagAccess, ReadingAnUnsetTagIsASuccessWithItsDefault) {
  Fixed size = 0;
  EXPECT_EQ(atsuGetOneAttribute(style, kATSUSizeTag, sizeof size, &size), noErr);
  // The default is 12 points in 16.16, or 786432. Since size began as 0, this also shows that the
  // buffer is filled when the tag is unset.
  EXPECT_EQ(size, 12 << 16);
  ASSERT_EQ(atsuSetFixedAttribute(style, 20 << 16, kATSUSizeTag), noErr);
  EXPECT_EQ(atsuGetOneAttribute(style, kATSUSizeTag, sizeof size, &size), noErr);
  EXPECT_EQ(size, 20 << 16);
}

TEST_F(StyleTagAccess, ReadingPassesEveryOtherStatusOn) {
  Fixed value = 0;
  EXPECT_EQ(atsuGetOneAttribute(style, kATSUSizeTag, 2, &value), kATSUInvalidAttributeSizeErr);
  EXPECT_EQ(atsuGetOneAttribute(style, 200, sizeof value, &value), kATSUInvalidAttributeTagErr);
  EXPECT_EQ(atsuGetOneAttribute(nullptr, kATSUSizeTag, sizeof value, &value), kATSUInvalidStyleErr);
  // A status right next to kATSUNotSetErr must come through unchanged: only the exact "not set"
  // status counts as success, not a range around it.
  PlatformForceStatus("ATSUGetAttribute", 1, kATSUNotSetErr + 1);
  EXPECT_EQ(atsuGetOneAttribute(style, kATSUSizeTag, sizeof value, &value), kATSUNotSetErr + 1);
}

}  // namespace
