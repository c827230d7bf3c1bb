// HarfBuzz fonts of the catalogue's fonts, made once per font and shared.
// Each reads the font's own bytes (the file mapped, or the program's image),
// not a FreeType face, so shaping needs no face lock and a face closed by the
// outline cache leaves no HarfBuzz object behind pointing at it.
#pragma once

#include <utility>

#include <hb.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"

namespace platform::atsui {

// A reference to an immutable HarfBuzz font scaled to its units per em, so
// positions keep the font's own precision; any thread may shape with it.
class HarfBuzzFont {
 public:
  HarfBuzzFont() = default;
  explicit HarfBuzzFont(hb_font_t* font) : font_(font) {}
  HarfBuzzFont(const HarfBuzzFont& other) : font_(hb_font_reference(other.font_)) {}
  HarfBuzzFont(HarfBuzzFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}
  HarfBuzzFont& operator=(HarfBuzzFont other) {
    std::swap(font_, other.font_);
    return *this;
  }
  ~HarfBuzzFont() { hb_font_destroy(font_); }

  hb_font_t* get() const { return font_; }
  explicit operator bool() const { return font_ != nullptr; }
  unsigned unitsPerEm() const { return hb_face_get_upem(hb_font_get_face(font_)); }
  bool hasGlyphFor(hb_codepoint_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, character, &glyph) && glyph != 0;
  }

 private:
  hb_font_t* font_ = nullptr;
};

// The font's HarfBuzz font, at the coordinates on its variation axes; empty
// when the font is not, or no longer, one ATSUI can use, or its data cannot
// be read.
HarfBuzzFont harfBuzzFont(ATSUFontID font, FaceCoordinates coordinates = kOwnCoordinates);

}  // namespace platform::atsui
