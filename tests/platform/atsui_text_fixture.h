// Styles and text layouts made through the platform's C interface for the
// line breaking and glyph tests, disposed (and checked for leaks) after each
// test; and HarfBuzz shaping of the same font file, read here directly.
#pragma once

#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <hb.h>

namespace atsui_test {

// The pinned TrueType font (tests/fonts.conf).
inline const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Converts points to 16.16 fixed point: 12.5 gives 12.5 * 65536 = 819200. The cast drops what is
// left toward zero, and the result must fit in 32 bits, so the size of points has to stay below
// 32768.
inline Fixed toFixed(double points) {
  return static_cast<Fixed>(points * 65536);
}

// The byte count handed over is sizeof(T), so the argument must already have the exact type the
// tag expects; an int or double where a Fixed belongs would pass the wrong size or bits. A failed
// ASSERT_EQ returns from this helper only, and the calling test runs on.
template <typename T>
void setControl(ATSUTextLayout layout, ATSUAttributeTag tag, T value) {
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  ASSERT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &pointer), noErr);
}

// Works as setControl does, but for the one line that begins at lineStart, an offset into the
// layout's text.
template <typename T>
void setLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag,
                    T value) {
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  ASSERT_EQ(ATSUSetLineControls(layout, lineStart, 1, &tag, &size, &pointer), noErr);
}

// The same rule of exact types holds here: sansStyle passes an ATSUFontID and a Fixed, not plain
// numbers.
template <typename T>
void setAttribute(ATSUStyle style, ATSUAttributeTag tag, T value) {
  const ByteCount size = sizeof(value);
  ATSUAttributeValuePtr pointer = &value;
  ASSERT_EQ(ATSUSetAttributes(style, 1, &tag, &size, &pointer), noErr);
}

class TextFixture : public ::testing::Test {
 protected:
  // Layouts go before the styles they were made with. The counts are read after that, so an object
  // that a test creates without adding it to layouts_ or styles_ must be disposed of by the test
  // itself, or the test fails here.
  void TearDown() override {
    for (ATSUTextLayout layout : layouts_) EXPECT_EQ(ATSUDisposeTextLayout(layout), noErr);
    for (ATSUStyle style : styles_) ATSUDisposeStyle(style);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUTextLayout"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
    PlatformResetTestControls();
  }

  ATSUStyle sansStyle(double size) {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    // Registered at once, so that TearDown disposes of it even when a later step fails. The checks
    // here are EXPECT because ASSERT cannot be used in a function that returns a value.
    styles_.push_back(style);
    CFStringRef name = CFStringCreateWithCString(nullptr, "DejaVuSans", kCFStringEncodingASCII);
    const ATSUFontID font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
    CFRelease(name);
    EXPECT_NE(font, kATSUInvalidFontID);
    setAttribute(style, kATSUFontTag, font);
    setAttribute(style, kATSUSizeTag, toFixed(size));
    return style;
  }

  // A layout of the whole text in one style (none: no runs).
  ATSUTextLayout layoutOf(const std::u16string& text, ATSUStyle style) {
    // The layout is given a pointer to the characters, not a copy. Short strings hold their
    // characters inside the string object, so a container that moved its elements would leave
    // earlier layouts pointing at freed memory.
    const std::u16string& kept = texts_.emplace_back(text);
    ATSUTextLayout layout = nullptr;
    // A single run reaching to the end of the text. With a null style the run count passed below
    // is 0.
    UniCharCount runLength = kATSUToTextEnd;
    EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(kept.data()),
                                              0, kept.size(), kept.size(), style ? 1 : 0,
                                              &runLength, &style, &layout),
              noErr);
    layouts_.push_back(layout);
    return layout;
  }

  std::vector<ATSUStyle> styles_;
  std::vector<ATSUTextLayout> layouts_;
  std::list<std::u16string> texts_;  // layouts point into them: never moved
};

struct OracleGlyph {
  hb_codepoint_t glyph;
  uint32_t cluster;  // offset in the shaped text
  double advance;    // points
  double xOffset;
  double yOffset;
};

// text[start, end) shaped on its own by HarfBuzz with the font file, in
// points at size.
class Shaper {
 public:
  Shaper(const char* file, double size) : size_(size) {
    hb_blob_t* blob = hb_blob_create_from_file(file);
    face_ = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    font_ = hb_font_create(face_);
    upem_ = hb_face_get_upem(face_);
    // With the scale equal to the units per em, HarfBuzz gives positions in whole font units, and
    // shape() does the conversion to points.
    hb_font_set_scale(font_, static_cast<int>(upem_), static_cast<int>(upem_));
  }
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;
  ~Shaper() {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
  }

  // Only the slice is put in the buffer, so neighbouring characters cannot affect the shaping and
  // clusters count from start, not from the beginning of text. Needs start <= end <= text.size().
  std::vector<OracleGlyph> shape(const std::u16string& text, size_t start, size_t end) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data() + start),
                        static_cast<int>(end - start), 0, static_cast<int>(end - start));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // At 24 points and 2048 units per em, an advance of 1024 units becomes 12 points.
    const double scale = size_ / upem_;
    std::vector<OracleGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
      glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance * scale,
                        positions[i].x_offset * scale, positions[i].y_offset * scale});
    }
    hb_buffer_destroy(buffer);
    return glyphs;
  }

 private:
  double size_;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  unsigned upem_ = 0;
};

}  // namespace atsui_test
