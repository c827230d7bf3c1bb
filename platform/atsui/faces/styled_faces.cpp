#include "atsui/faces/styled_faces.h"

#include <string>
#include <vector>

#include "ats/catalogue_instance.h"
#include "ats/quickdraw_style.h"
#include "atsui/faces/font_lookup.h"
#include "atsui/faces/hb_font_cache.h"

namespace platform::atsui {
namespace {

// Whether HarfBuzz can shape with the font: not a Type 1 face, which only
// FreeType reads.
bool shapeable(ATSFontRef font) {
  const HarfBuzzFont hb = harfBuzzFont(font);
  return hb && hb_face_get_glyph_count(hb_font_get_face(hb.get())) > 0;
}

// The faces ATSUI can lay text out with of the family, each with its style;
// impliedBits: what the family's name says all of them have.
void addUsable(const ats::Catalogue& catalogue, ATSFontFamilyRef family, FMFontStyle impliedBits,
               std::vector<ATSFontRef>* fonts, std::vector<FMFontStyle>* styles) {
  catalogue.withFamilyFonts(family, [&](const std::vector<const ats::Font*>& members) {
    for (const ats::Font* member : members) {
      if (!member->face.usableByATSUI() || !shapeable(member->ref)) continue;
      fonts->push_back(member->ref);
      styles->push_back(static_cast<FMFontStyle>(member->face.style | impliedBits));
    }
  });
}

// The families that hold the widths of a family, by the names type foundries
// give them.
std::vector<std::pair<std::u16string, FMFontStyle>> widthFamilies(const std::u16string& family) {
  return {{family + u" Condensed", ats::kQDCondense},
          {family + u" Narrow", ats::kQDCondense},
          {family + u" Expanded", ats::kQDExtend},
          {family + u" Extended", ats::kQDExtend},
          {family + u" Wide", ats::kQDExtend}};
}

}  // namespace

StyledFace styledFace(ATSUFontID font, bool bold, bool italic, bool condensed, bool extended) {
  StyledFace chosen{font, false, false, 1};
  if (!bold && !italic && !condensed && !extended) return chosen;
  const FMFontStyle asked = (bold ? ats::kQDBold : 0) | (italic ? ats::kQDItalic : 0) |
                            (condensed ? ats::kQDCondense : 0) | (extended ? ats::kQDExtend : 0);
  FMFontStyle has = 0;
  ats::Catalogue& catalogue = ats::sharedCatalogue();
  ATSFontFamilyRef family = 0;
  if (!catalogue.withFont(font, [&](const ats::Font& entry) {
        family = entry.family;
        has = entry.face.style;
      })) {
    return chosen;
  }
  const FMFontStyle own = has & ats::kQDIntrinsicBits;
  const FMFontStyle wanted = own | asked;
  if ((has & wanted) != wanted) {
    std::vector<ATSFontRef> fonts;
    std::vector<FMFontStyle> styles;
    addUsable(catalogue, family, 0, &fonts, &styles);
    if ((wanted & (ats::kQDCondense | ats::kQDExtend)) !=
        (own & (ats::kQDCondense | ats::kQDExtend))) {
      std::u16string familyName;
      catalogue.withFamily(family, [&](const ats::Family& entry) { familyName = entry.name; });
      for (const auto& [name, width] : widthFamilies(familyName)) {
        if ((wanted & width) == 0) continue;
        if (const ATSFontFamilyRef sibling = catalogue.findFamily(name)) {
          addUsable(catalogue, sibling, width, &fonts, &styles);
        }
      }
    }
    if (!fonts.empty()) {
      const size_t best = ats::bestFaceForStyle(styles, wanted);
      // A face that drops one of the font's own bits is no better than
      // synthesising on the font.
      if ((styles[best] & own) == own) {
        chosen.font = fonts[best];
        has = styles[best];
      }
    }
  }
  chosen.syntheticBold = bold && (has & ats::kQDBold) == 0;
  chosen.syntheticItalic = italic && (has & ats::kQDItalic) == 0;
  if (condensed && (has & ats::kQDCondense) == 0) chosen.syntheticWidth *= kSyntheticCondensedWidth;
  if (extended && (has & ats::kQDExtend) == 0) chosen.syntheticWidth *= kSyntheticExtendedWidth;
  return chosen;
}

}  // namespace platform::atsui
