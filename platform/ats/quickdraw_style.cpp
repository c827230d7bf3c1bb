#include "ats/quickdraw_style.h"

#include FT_TRUETYPE_TABLES_H

namespace platform::ats {
namespace {

// A wrong weight or slant shows more than a wrong width.
int weight(FMFontStyle bits) {
  return 2 * ((bits & kQDBold) != 0) + 2 * ((bits & kQDItalic) != 0) + ((bits & kQDCondense) != 0) +
         ((bits & kQDExtend) != 0);
}

}  // namespace

// OS/2 is the face's own account of its weight, slant and width; head's
// macStyle (in the QuickDraw bit layout) serves faces without it. Some faces
// carry a macStyle that contradicts their OS/2 table (a light face marked
// extended, condensed bold faces not marked condensed): OS/2 wins.
FMFontStyle intrinsicStyle(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF) {
    constexpr FT_UShort kItalic = 1 << 0, kBold = 1 << 5, kOblique = 1 << 9;
    constexpr FT_UShort kNormalWidth = 5;
    FMFontStyle style = 0;
    if (os2->fsSelection & kBold) style |= kQDBold;
    if (os2->fsSelection & (kItalic | kOblique)) style |= kQDItalic;
    if (os2->usWidthClass != 0 && os2->usWidthClass < kNormalWidth) style |= kQDCondense;
    if (os2->usWidthClass > kNormalWidth) style |= kQDExtend;
    return style;
  }
  if (const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD))) {
    return static_cast<FMFontStyle>(head->Mac_Style & kQDIntrinsicBits);
  }
  FMFontStyle style = 0;
  if (face->style_flags & FT_STYLE_FLAG_BOLD) style |= kQDBold;
  if (face->style_flags & FT_STYLE_FLAG_ITALIC) style |= kQDItalic;
  return style;
}

size_t bestFaceForStyle(const std::vector<FMFontStyle>& faceStyles, FMFontStyle requested) {
  const FMFontStyle wanted = requested & kQDIntrinsicBits;
  size_t best = 0;
  int bestUnwanted = 0, bestMissing = 0;
  for (size_t i = 0; i < faceStyles.size(); ++i) {
    const FMFontStyle has = faceStyles[i] & kQDIntrinsicBits;
    const int unwanted = weight(has & ~wanted);
    const int missing = weight(wanted & ~has);
    if (i == 0 || unwanted < bestUnwanted || (unwanted == bestUnwanted && missing < bestMissing)) {
      best = i;
      bestUnwanted = unwanted;
      bestMissing = missing;
    }
  }
  return best;
}

}  // namespace platform::ats
