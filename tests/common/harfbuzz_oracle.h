// HarfBuzz shaping of a font file read directly: what the platform's lines
// are checked against.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <hb.h>

namespace atsui_test {

struct OracleGlyph {
  hb_codepoint_t glyph;
  uint32_t cluster;  // offset in the shaped text
  double advance;    // points, along the line
  double xOffset;
  double yOffset;
  // Shaped down a vertical line: the glyph's vertical origin from its own.
  double originX = 0;
  double originY = 0;
};

// text[start, end) shaped on its own by HarfBuzz with the font file (the
// face at faceIndex of a collection), in points at size.
class Shaper {
 public:
  Shaper(const char* file, double size, unsigned faceIndex = 0) : size_(size) {
    hb_blob_t* blob = hb_blob_create_from_file(file);
    face_ = hb_face_create(blob, faceIndex);
    hb_blob_destroy(blob);
    font_ = hb_font_create(face_);
    upem_ = hb_face_get_upem(face_);
    hb_font_set_scale(font_, static_cast<int>(upem_), static_cast<int>(upem_));
  }
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;
  ~Shaper() {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
  }

  std::vector<OracleGlyph> shape(const std::u16string& text, size_t start, size_t end,
                                 const char* language = nullptr, bool kerning = true,
                                 bool topToBottom = false) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data() + start),
                        static_cast<int>(end - start), 0, static_cast<int>(end - start));
    if (language != nullptr) hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    if (topToBottom) hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                 HB_FEATURE_GLOBAL_END};
    hb_shape(font_, buffer, kerning ? nullptr : &noKerning, kerning ? 0 : 1);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = size_ / upem_;
    std::vector<OracleGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
      const double advance = topToBottom ? -positions[i].y_advance : positions[i].x_advance;
      hb_position_t originX = 0, originY = 0;
      if (topToBottom) hb_font_get_glyph_v_origin(font_, infos[i].codepoint, &originX, &originY);
      glyphs.push_back({infos[i].codepoint, infos[i].cluster, advance * scale,
                        positions[i].x_offset * scale, positions[i].y_offset * scale,
                        originX * scale, originY * scale});
    }
    hb_buffer_destroy(buffer);
    return glyphs;
  }

  // The whole text.
  std::vector<OracleGlyph> shape(const std::u16string& text, const char* language = nullptr,
                                 bool kerning = true) const {
    return shape(text, 0, text.size(), language, kerning);
  }

  // The whole text shaped down a vertical line: advances run down it,
  // offsets are HarfBuzz's (from the pen to the glyph's horizontal origin).
  std::vector<OracleGlyph> shapeDown(const std::u16string& text) const {
    return shape(text, 0, text.size(), nullptr, true, true);
  }

  // The font's ascent and descent (positive) from its horizontal header.
  std::pair<double, double> headerAscentAndDescent() const {
    hb_blob_t* hhea = hb_face_reference_table(face_, HB_TAG('h', 'h', 'e', 'a'));
    unsigned length = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(hb_blob_get_data(hhea, &length));
    const auto int16At = [&](unsigned offset) {
      return offset + 2 <= length ? static_cast<int16_t>(bytes[offset] << 8 | bytes[offset + 1])
                                  : int16_t{0};
    };
    const double scale = size_ / upem_;
    const std::pair<double, double> extents{int16At(4) * scale, -int16At(6) * scale};
    hb_blob_destroy(hhea);
    return extents;
  }

  double width(const std::u16string& text, bool kerning = true) const {
    double width = 0;
    for (const OracleGlyph& glyph : shape(text, nullptr, kerning)) width += glyph.advance;
    return width;
  }

 private:
  double size_;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  unsigned upem_ = 0;
};

}  // namespace atsui_test
