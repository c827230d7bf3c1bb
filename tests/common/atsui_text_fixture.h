// Styles and text layouts made through the platform's C interface for the
// line breaking and glyph tests, disposed (and checked for leaks) after each
// test; and HarfBuzz shaping of the same font file, read here directly.
#pragma once

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include "harfbuzz_oracle.h"

namespace atsui_test {

// The pinned TrueType font (tests/fonts.conf).
inline const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline Fixed toFixed(double points) {
  return static_cast<Fixed>(points * 65536);
}

template <typename T>
void setLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, T value) {
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  ASSERT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &pointer), noErr);
}

template <typename T>
void setLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag,
                    T value) {
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  ASSERT_EQ(ATSUSetLineControls(layout, lineStart, 1, &tag, &size, &pointer), noErr);
}

inline ATSUFontID fontNamed(const char* postScriptName) {
  CFStringRef name = CFStringCreateWithCString(nullptr, postScriptName, kCFStringEncodingASCII);
  const ATSFontRef font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
  CFRelease(name);
  return font;
}

template <typename T>
void setAttribute(ATSUStyle style, ATSUAttributeTag tag, T value) {
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  ASSERT_EQ(ATSUSetAttributes(style, 1, &tag, &size, &pointer), noErr);
}

// The header of an ATSUGlyphInfoArray, before its 28-byte records.
constexpr ByteCount kGlyphInfoHeader = 8;

struct GlyphInfo {
  OSStatus status;
  ATSUTextLayout layout;
  std::vector<ATSUGlyphInfo> glyphs;
};

// The records of the range through the two-call pattern.
inline GlyphInfo glyphInfo(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length) {
  ByteCount size = 0;
  OSStatus status = ATSUGetGlyphInfo(layout, start, length, &size, nullptr);
  if (status != noErr) return {status, nullptr, {}};
  std::vector<uint8_t> buffer(size);
  status = ATSUGetGlyphInfo(layout, start, length, &size,
                            reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data()));
  EXPECT_EQ(size, buffer.size());
  GlyphInfo info{status, nullptr, {}};
  ItemCount count = 0;
  std::memcpy(&info.layout, buffer.data(), sizeof info.layout);
  std::memcpy(&count, buffer.data() + 4, sizeof count);
  EXPECT_EQ(size, kGlyphInfoHeader + 28 * count);
  info.glyphs.resize(count);
  if (count > 0) {
    std::memcpy(info.glyphs.data(), buffer.data() + kGlyphInfoHeader,
                count * sizeof(ATSUGlyphInfo));
  }
  return info;
}

class TextFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (ATSUTextLayout layout : layouts_) EXPECT_EQ(ATSUDisposeTextLayout(layout), noErr);
    for (ATSUStyle style : styles_) ATSUDisposeStyle(style);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUTextLayout"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
    PlatformResetTestControls();
  }

  ATSUStyle styleOf(const char* postScriptName, double size) {
    const ATSUFontID font = fontNamed(postScriptName);
    EXPECT_NE(font, kATSUInvalidFontID) << postScriptName;
    return styleOf(font, size);
  }

  ATSUStyle styleOf(ATSUFontID font, double size) {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    styles_.push_back(style);
    setAttribute(style, kATSUFontTag, font);
    setAttribute(style, kATSUSizeTag, toFixed(size));
    return style;
  }

  ATSUStyle sansStyle(double size) { return styleOf("DejaVuSans", size); }

  // A layout of the whole text with one run per length.
  ATSUTextLayout layoutOf(const std::u16string& text, std::vector<UniCharCount> lengths,
                          std::vector<ATSUStyle> styles) {
    const std::u16string& kept = texts_.emplace_back(text);
    ATSUTextLayout layout = nullptr;
    EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(kept.data()),
                                              0, kept.size(), kept.size(), lengths.size(),
                                              lengths.data(), styles.data(), &layout),
              noErr);
    layouts_.push_back(layout);
    return layout;
  }

  // A layout of the whole text in one style (none: no runs).
  ATSUTextLayout layoutOf(const std::u16string& text, ATSUStyle style) {
    if (style == nullptr) return layoutOf(text, {}, {});
    return layoutOf(text, {kATSUToTextEnd}, {style});
  }

  std::vector<ATSUStyle> styles_;
  std::vector<ATSUTextLayout> layouts_;
  std::list<std::u16string> texts_;  // layouts point into them: never moved
};

}  // namespace atsui_test
