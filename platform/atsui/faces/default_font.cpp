// The font of a style without kATSUFontTag.
#include <atomic>

#include <fontconfig/fontconfig.h>

#include "ats/catalogue_instance.h"
#include "atsui/faces/font_lookup.h"

namespace platform::atsui {
namespace {

// The catalogue font fontconfig matches for the family, with its aliases and
// defaults applied; 0 when the match is not a usable font of the catalogue.
ATSUFontID matchFamily(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return kATSUInvalidFontID;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  ATSUFontID font = kATSUInvalidFontID;
  FcChar8* file = nullptr;
  int index = 0;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    font = ats::sharedCatalogue().findSystemFont(reinterpret_cast<const char*>(file), index);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return isUsableFont(font) ? font : ATSUFontID{kATSUInvalidFontID};
}

ATSUFontID chooseDefaultFont() {
  if (ATSUFontID matched = matchFamily("Helvetica")) return matched;
  const std::vector<ATSFontRef> fonts = ats::sharedCatalogue().atsuiFonts();
  return fonts.empty() ? ATSUFontID{kATSUInvalidFontID} : fonts.front();
}

}  // namespace

ATSUFontID defaultFont() {
  // Chosen again only when the chosen font leaves the catalogue.
  static std::atomic<ATSUFontID> chosen{kATSUInvalidFontID};
  ATSUFontID font = chosen.load(std::memory_order_acquire);
  if (font != kATSUInvalidFontID && isUsableFont(font)) return font;
  font = chooseDefaultFont();
  chosen.store(font, std::memory_order_release);
  return font;
}

}  // namespace platform::atsui
