// Design boxes of glyphs as FreeType loads them, for glyph metrics and for
// the check that what is drawn can be loaded.
#include <cmath>

#include "ats/face_metrics.h"
#include "atsui/faces/glyph_boxes.h"
#include "atsui/faces/strike_glyphs.h"

#include FT_ADVANCES_H

namespace platform::atsui {
namespace {

constexpr double k26Dot6 = 64.0;

// Unscaled, so the design metrics are scaled exactly.
std::optional<DesignBox> outlineDesignBox(FT_Face face, GlyphID glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  return DesignBox{metrics.horiAdvance, metrics.horiBearingX, metrics.horiBearingY, metrics.width,
                   metrics.height};
}

// The bitmap of the largest strike in font units; the advance is the
// font's own, from its metrics table.
std::optional<DesignBox> strikeDesignBox(FT_Face face, GlyphID glyph) {
  double strikePixels = 0;
  FT_Fixed advance = 0;
  if (loadStrikeGlyph(face, glyph, HUGE_VAL, &strikePixels) != 0 ||
      FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) {
    return std::nullopt;
  }
  const double toUnits = ats::designUnitsPerEm(face) / strikePixels / k26Dot6;
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  const auto units = [&](FT_Pos pixels) {
    return static_cast<FT_Pos>(std::lround(pixels * toUnits));
  };
  return DesignBox{advance, units(metrics.horiBearingX), units(metrics.horiBearingY),
                   units(metrics.width), units(metrics.height)};
}

}  // namespace

std::optional<DesignBox> designBox(ATSUFontID font, FaceCoordinates coordinates, FT_Face face,
                                   GlyphID glyph) {
  if (std::optional<DesignBox> kept = keptDesignBox(font, coordinates, glyph)) return kept;
  std::optional<DesignBox> loaded =
      hasStrikesOnly(face) ? strikeDesignBox(face, glyph) : outlineDesignBox(face, glyph);
  if (loaded) keepDesignBox(font, coordinates, glyph, *loaded);
  return loaded;
}

}  // namespace platform::atsui
