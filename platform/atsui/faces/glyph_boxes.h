// What FreeType says of a glyph's bounds, kept per font, glyph, size and
// rendering options, so that each glyph is loaded once for its metrics and
// not again on every call. Font references are never reused, so a kept box
// is right for as long as its font can be used at all (which every use
// checks first).
#pragma once

#include <cstdint>
#include <optional>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::atsui {

// A glyph's metrics unscaled, in font units.
struct DesignBox {
  FT_Pos advance;
  FT_Pos left;
  FT_Pos top;
  FT_Pos width;
  FT_Pos height;
};

// A glyph hinted at a size: its advance (26.6) and the pixel bounds of the
// bitmap it renders to.
struct PixelBox {
  FT_Pos advance;
  FT_Int left;
  FT_Int top;
  unsigned int width;
  unsigned int rows;
};

struct PixelBoxKey {
  ATSUFontID font;
  FT_F26Dot6 size;
  FT_Int32 loadFlags;
  GlyphID glyph;
  FaceCoordinates coordinates;
  bool operator==(const PixelBoxKey& other) const {
    return font == other.font && size == other.size && loadFlags == other.loadFlags &&
           glyph == other.glyph && coordinates == other.coordinates;
  }
};

// Design boxes of the font at the coordinates on its variation axes.
std::optional<DesignBox> keptDesignBox(ATSUFontID font, FaceCoordinates coordinates, GlyphID glyph);
void keepDesignBox(ATSUFontID font, FaceCoordinates coordinates, GlyphID glyph,
                   const DesignBox& box);

// The kept box of the glyph, else the box FreeType loads from the font's
// face (unscaled; for a face of bitmaps alone, its largest strike's bitmap in
// font units with the font's own advance), kept; nullopt when the glyph
// cannot be loaded. The face stands at the coordinates on the font's axes.
std::optional<DesignBox> designBox(ATSUFontID font, FaceCoordinates coordinates, FT_Face face,
                                   GlyphID glyph);

std::optional<PixelBox> keptPixelBox(const PixelBoxKey& key);
void keepPixelBox(const PixelBoxKey& key, const PixelBox& box);

}  // namespace platform::atsui
