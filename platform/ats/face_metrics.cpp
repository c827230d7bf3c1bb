#include "ats/face_metrics.h"

#include <vector>

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include "framework/fixed_point.h"

namespace platform::ats {
namespace {

// Font units to fractions of the em. Faces of bitmap formats other than
// sfnt have no em of their own; their first strike stands in for it.
class EmScale {
 public:
  explicit EmScale(FT_Face face) {
    if (const unsigned em = designUnitsPerEm(face)) {
      unitsPerEm_ = em;
    } else if (face->num_fixed_sizes > 0 && face->available_sizes[0].y_ppem > 0) {
      unitsPerEm_ = face->available_sizes[0].y_ppem / 64.0;  // strike sizes are 26.6
    }
  }
  Float32 operator()(double units) const {
    return unitsPerEm_ > 0 ? static_cast<Float32>(units / unitsPerEm_) : 0.0f;
  }

 private:
  double unitsPerEm_ = 0;
};

// The top of a character's outline in font units, 0 when the face lacks it.
FT_Pos glyphTop(FT_Face face, const MacCharacterMap* macCharacters, char32_t character) {
  const FT_UInt glyph = macCharacters != nullptr ? macCharacters->glyphFor(character)
                                                 : FT_Get_Char_Index(face, character);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
    return 0;
  }
  return face->glyph->metrics.horiBearingY;
}

// The mean advance over all glyphs, in font units.
double meanAdvance(FT_Face face, FT_Int32 direction) {
  if (face->num_glyphs <= 0) return 0;
  std::vector<FT_Fixed> advances(static_cast<size_t>(face->num_glyphs));
  if (FT_Get_Advances(face, 0, static_cast<FT_UInt>(advances.size()), FT_LOAD_NO_SCALE | direction,
                      advances.data()) != 0) {
    return 0;
  }
  double sum = 0;
  for (FT_Fixed advance : advances) sum += static_cast<double>(advance);
  return sum / static_cast<double>(advances.size());
}

// Stem widths live only in PostScript hinting dictionaries; faces without
// one (TrueType) report 0.
void readStems(FT_Face face, const EmScale& em, ATSFontMetrics& metrics) {
  FT_UShort width = 0, height = 0;
  if (FT_Get_PS_Font_Value(face, PS_DICT_STD_VW, 0, &width, sizeof width) > 0) {
    metrics.stemWidth = em(width);
  }
  if (FT_Get_PS_Font_Value(face, PS_DICT_STD_HW, 0, &height, sizeof height) > 0) {
    metrics.stemHeight = em(height);
  }
}

void readHeights(FT_Face face, const MacCharacterMap* macCharacters, const EmScale& em,
                 const TT_OS2* os2, ATSFontMetrics& metrics) {
  // OS/2 has the heights from version 2 on; older faces are measured.
  const bool inTable = os2 != nullptr && os2->version >= 2 && os2->version != 0xFFFF;
  metrics.capHeight =
      em(inTable && os2->sCapHeight != 0 ? os2->sCapHeight : glyphTop(face, macCharacters, 'H'));
  metrics.xHeight =
      em(inTable && os2->sxHeight != 0 ? os2->sxHeight : glyphTop(face, macCharacters, 'x'));
}

}  // namespace

unsigned designUnitsPerEm(FT_Face face) {
  if (face->units_per_EM != 0) return face->units_per_EM;
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  return head != nullptr ? head->Units_Per_EM : 0;
}

ATSFontMetrics horizontalMetrics(FT_Face face, const MacCharacterMap* macCharacters) {
  const EmScale em(face);
  ATSFontMetrics metrics{};
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));

  if (hhea != nullptr) {
    metrics.ascent = em(hhea->Ascender);
    metrics.descent = em(hhea->Descender);
    metrics.leading = em(hhea->Line_Gap);
    metrics.maxAdvanceWidth = em(hhea->advance_Width_Max);
    metrics.minLeftSideBearing = em(hhea->min_Left_Side_Bearing);
    metrics.minRightSideBearing = em(hhea->min_Right_Side_Bearing);
  } else {
    metrics.ascent = em(face->ascender);
    metrics.descent = em(face->descender);
    metrics.leading = em(face->height - face->ascender + face->descender);
    metrics.maxAdvanceWidth = em(face->max_advance_width);
    metrics.minLeftSideBearing = em(face->bbox.xMin);
  }
  const bool hasOS2 = os2 != nullptr && os2->version != 0xFFFF;
  metrics.avgAdvanceWidth = em(hasOS2 ? os2->xAvgCharWidth : meanAdvance(face, FT_LOAD_DEFAULT));
  readStems(face, em, metrics);
  readHeights(face, macCharacters, em, hasOS2 ? os2 : nullptr, metrics);
  if (post != nullptr) {
    metrics.italicAngle = static_cast<Float32>(toPoints(post->italicAngle));
    metrics.underlinePosition = em(post->underlinePosition);
    metrics.underlineThickness = em(post->underlineThickness);
  } else {
    metrics.underlinePosition = em(face->underline_position);
    metrics.underlineThickness = em(face->underline_thickness);
  }
  return metrics;
}

ATSFontMetrics verticalMetrics(FT_Face face, const ATSFontMetrics& horizontal) {
  const EmScale em(face);
  ATSFontMetrics metrics = horizontal;
  metrics.italicAngle = 0;
  const auto* vhea = FT_HAS_VERTICAL(face)
                         ? static_cast<const TT_VertHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_VHEA))
                         : nullptr;
  if (vhea != nullptr) {
    // Ascent and descent are measured across the vertical line, to its right
    // and left; the advances and side bearings run down the line.
    metrics.ascent = em(vhea->Ascender);
    metrics.descent = em(vhea->Descender);
    metrics.leading = em(vhea->Line_Gap);
    metrics.avgAdvanceWidth = em(meanAdvance(face, FT_LOAD_VERTICAL_LAYOUT));
    metrics.maxAdvanceWidth = em(vhea->advance_Height_Max);
    metrics.minLeftSideBearing = em(vhea->min_Top_Side_Bearing);
    metrics.minRightSideBearing = em(vhea->min_Bottom_Side_Bearing);
    return metrics;
  }
  // Synthesised as FreeType lays such faces out vertically: each glyph is
  // centred on the line, and advances by the horizontal line height.
  const Float32 lineHeight = horizontal.ascent - horizontal.descent + horizontal.leading;
  const Float32 tallestGlyph = em(face->bbox.yMax - face->bbox.yMin);
  metrics.ascent = horizontal.maxAdvanceWidth / 2;
  metrics.descent = -horizontal.maxAdvanceWidth / 2;
  metrics.avgAdvanceWidth = lineHeight;
  metrics.maxAdvanceWidth = lineHeight;
  metrics.minLeftSideBearing = (lineHeight - tallestGlyph) / 2;
  metrics.minRightSideBearing = (lineHeight - tallestGlyph) / 2;
  return metrics;
}

}  // namespace platform::ats
