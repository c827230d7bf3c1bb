/*
 * Decides whether a face's tables are sound enough to use. Formats other than sfnt pass at once;
 * an sfnt face must pass the head and maxp checks, and a scalable one also has its hmtx length
 * checked against hhea and maxp.
 */
#include "ats/face_tables.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace platform::ats {
namespace {

constexpr FT_ULong kHeadMagic = 0x5F0F3CF5;
constexpr FT_UShort kSmallestEm = 16, kLargestEm = 16384;
constexpr FT_Fixed kGlyphCountOnlyMaxp = 0x00005000, kTrueTypeMaxp = 0x00010000;

bool headReads(const TT_Header* head) {
  return head != nullptr && static_cast<FT_ULong>(head->Magic_Number) == kHeadMagic &&
         head->Units_Per_EM >= kSmallestEm && head->Units_Per_EM <= kLargestEm;
}

bool maxpReads(const TT_MaxProfile* maxp) {
  return maxp != nullptr &&
         (maxp->version == kGlyphCountOnlyMaxp || maxp->version == kTrueTypeMaxp);
}

// hmtx holds numberOfHMetrics pairs of advance and side bearing, then a
// side bearing for each glyph after them.
bool horizontalMetricsRead(FT_Face face, const TT_MaxProfile& maxp) {
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (hhea == nullptr) return true;  // FreeType takes a face without one for vertical text
  const FT_ULong metrics = hhea->number_Of_HMetrics, glyphs = maxp.numGlyphs;
  // Keeps the unsigned subtraction below from wrapping when there are more metrics than glyphs.
  if (metrics < 1 || metrics > glyphs) return false;
  FT_ULong length = 0;
  // With 5 glyphs and 3 metrics the table needs at least 4 * 3 + 2 * 2 = 16 bytes; a longer one
  // passes.
  return FT_Load_Sfnt_Table(face, TTAG_hmtx, 0, nullptr, &length) == 0 &&
         length >= 4 * metrics + 2 * (glyphs - metrics);
}

}  // namespace

bool tablesRead(FT_Face face) {
  if (!FT_IS_SFNT(face)) return true;
  const auto* maxp = static_cast<const TT_MaxProfile*>(FT_Get_Sfnt_Table(face, FT_SFNT_MAXP));
  if (!headReads(static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD))) ||
      !maxpReads(maxp)) {
    return false;
  }
  // maxpReads has ruled out a null maxp by now, so it can be dereferenced.
  return !FT_IS_SCALABLE(face) || horizontalMetricsRead(face, *maxp);
}

}  // namespace platform::ats
