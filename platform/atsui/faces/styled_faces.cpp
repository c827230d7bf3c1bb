#include "atsui/faces/styled_faces.h"

#include <vector>

#include "ats/catalogue_instance.h"
#include "ats/quickdraw_style.h"
#include "atsui/faces/font_lookup.h"

namespace platform::atsui {

StyledFace styledFace(ATSUFontID font, bool bold, bool italic) {
  StyledFace chosen{font, false, false};
  if (!bold && !italic) return chosen;
  const FMFontStyle asked = (bold ? ats::kQDBold : 0) | (italic ? ats::kQDItalic : 0);
  FMFontStyle has = 0;
  ats::Catalogue& catalogue = ats::sharedCatalogue();
  ATSFontFamilyRef family = 0;
  if (!catalogue.withFont(font, [&](const ats::Font& entry) {
        family = entry.family;
        has = entry.face.style;
      })) {
    return chosen;
  }
  const FMFontStyle wanted = (has & ats::kQDIntrinsicBits) | asked;
  if ((has & wanted) != wanted) {
    catalogue.withFamilyFonts(family, [&](const std::vector<const ats::Font*>& fonts) {
      // Only faces ATSUI can lay text out with compete.
      std::vector<const ats::Font*> usable;
      std::vector<FMFontStyle> styles;
      for (const ats::Font* member : fonts) {
        if (!member->face.usableByATSUI()) continue;
        usable.push_back(member);
        styles.push_back(member->face.style);
      }
      if (usable.empty()) return;
      const ats::Font& best = *usable[ats::bestFaceForStyle(styles, wanted)];
      // A face that drops one of the font's own bits is no better than
      // synthesising on the font.
      if ((best.face.style & has & ats::kQDIntrinsicBits) != (has & ats::kQDIntrinsicBits)) return;
      chosen.font = best.ref;
      has = best.face.style;
    });
  }
  chosen.syntheticBold = bold && (has & ats::kQDBold) == 0;
  chosen.syntheticItalic = italic && (has & ats::kQDItalic) == 0;
  return chosen;
}

}  // namespace platform::atsui
