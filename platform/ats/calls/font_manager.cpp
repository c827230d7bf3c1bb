// The Font Manager bridge, which programs also look up late, by name, in
// ApplicationServices.framework. Font Manager numbers are the catalogue's:
// an FMFont is an ATSFontRef, and an FMFontFamily is the low 16 bits of an
// ATSFontFamilyRef, which stays below 0x8000 so the 16-bit number is positive.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/Fonts.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_instance.h"
#include "ats/quickdraw_style.h"

namespace {

using platform::ats::Family;
using platform::ats::Font;

// The chosen font and the style of its own face, which may differ from the style that was asked
// for. Plain values, so no pointer to a Font is kept after the catalogue's callback.
struct StyledFont {
  FMFont font = kInvalidFont;
  FMFontStyle style = 0;
};

// Picks the family's face nearest to the requested style, as bestFaceForStyle judges it. The
// result stays empty when the callback is not run, which the caller reports as an invalid family.
std::optional<StyledFont> bestFont(ATSFontFamilyRef family, FMFontStyle requested) {
  std::optional<StyledFont> best;
  platform::ats::sharedCatalogue().withFamilyFonts(
      family, [&](const std::vector<const Font*>& fonts) {
        // Built in the order of fonts, so the index chosen from the styles is also the index of
        // the font. That index needs at least one font, and the catalogue drops a family when its
        // last font leaves.
        std::vector<FMFontStyle> styles;
        for (const Font* font : fonts) styles.push_back(font->face.style);
        const Font& chosen = *fonts[platform::ats::bestFaceForStyle(styles, requested)];
        best = StyledFont{chosen.ref, chosen.face.style};
      });
  return best;
}

// Needs no data from the family: the empty callback is there because withFamily's result alone
// tells whether ref is known.
bool isFamily(ATSFontFamilyRef ref) {
  return platform::ats::sharedCatalogue().withFamily(ref, [](const Family&) {});
}

}  // namespace

extern "C" {

OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily iFontFamily, FMFontStyle iStyle,
                                         FMFont* oFont, FMFontStyle* oIntrinsicStyle) {
  if (OSStatus forced = PlatformForcedStatus("FMGetFontFromFontFamilyInstance")) return forced;
  if (oFont == nullptr) return paramErr;
  *oFont = kInvalidFont;
  // Both outputs are reset before the family is checked, so a failure from here on leaves
  // kInvalidFont and style 0 and not stale values.
  if (oIntrinsicStyle != nullptr) *oIntrinsicStyle = 0;
  // The number is signed. Widened to an unsigned ref, -1 would become 0xFFFFFFFF, so zero and
  // negatives are refused first.
  if (iFontFamily <= 0) return kFMInvalidFontFamilyErr;
  const std::optional<StyledFont> found =
      bestFont(static_cast<ATSFontFamilyRef>(iFontFamily), iStyle);
  if (!found) return kFMInvalidFontFamilyErr;
  *oFont = found->font;
  if (oIntrinsicStyle != nullptr) *oIntrinsicStyle = found->style;
  return noErr;
}

ATSFontRef FMGetATSFontRefFromFont(FMFont iFont) {
  if (PlatformForcedStatus("FMGetATSFontRefFromFont") != noErr) return kATSFontRefUnspecified;
  // The two kinds of number are equal, so the conversion is just a check that the font exists.
  if (!platform::ats::sharedCatalogue().withFont(iFont, [](const Font&) {})) {
    return kATSFontRefUnspecified;
  }
  return iFont;
}

FMFontFamily FMGetFontFamilyFromATSFontFamilyRef(ATSFontFamilyRef iFamily) {
  if (PlatformForcedStatus("FMGetFontFamilyFromATSFontFamilyRef") != noErr) {
    return kInvalidFontFamily;
  }
  if (!isFamily(iFamily)) return kInvalidFontFamily;
  // Narrowing to 16 bits loses nothing, given the limit on family refs.
  return static_cast<FMFontFamily>(iFamily);
}

ATSFontFamilyRef FMGetATSFontFamilyRefFromFontFamily(FMFontFamily iFamily) {
  if (PlatformForcedStatus("FMGetATSFontFamilyRefFromFontFamily") != noErr) {
    return kATSFontFamilyRefUnspecified;
  }
  const auto ref = static_cast<ATSFontFamilyRef>(iFamily);
  if (iFamily <= 0 || !isFamily(ref)) return kATSFontFamilyRefUnspecified;
  return ref;
}

}  // extern "C"
