// A font's generation, names and metrics.
#include <algorithm>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_reads.h"
#include "ats/cf_text.h"
#include "framework/allocation_failures.h"

namespace {

using platform::ats::FaceDetails;
using platform::ats::Font;
using platform::ats::readFont;
using platform::ats::readFontDetails;

// For faces without a PostScript name: family and style, as PostScript
// names are written (no spaces).
std::u16string composedPostScriptName(const Font& font) {
  // Family "Some Sans" with style "Bold Italic" gives "SomeSans-BoldItalic"; without a style there
  // is no hyphen, just "SomeSans".
  std::u16string name = font.face.familyName;
  if (!font.face.styleName.empty()) name += u'-' + font.face.styleName;
  // Erasing after the join takes the spaces out of both parts at once.
  name.erase(std::remove(name.begin(), name.end(), u' '), name.end());
  return name;
}

// Tells two failures apart: no value means the reference gave no font, an empty string means the
// font is there but lacks this name. In both cases *oName is left as it was.
OSStatus returnName(const std::optional<std::u16string>& name, CFStringRef* oName) {
  if (!name) return kATSInvalidFontAccess;
  if (name->empty()) return kATSInvalidFontTableAccess;
  *oName = platform::ats::newString(*name);
  // A null string here can only mean that making it failed, since an empty name was turned away
  // above.
  return *oName != nullptr ? noErr : memFullErr;
}

// Writes the metrics only when there are some, so a bad reference leaves the caller's record
// untouched.
OSStatus returnMetrics(const std::optional<ATSFontMetrics>& metrics, ATSFontMetrics* oMetrics) {
  if (!metrics) return kATSInvalidFontAccess;
  *oMetrics = *metrics;
  return noErr;
}

}  // namespace

extern "C" {

ATSGeneration ATSFontGetGeneration(ATSFontRef iFont) {
  // The result has no room for a status, so a forced failure and a dead reference both come out as
  // kATSGenerationUnspecified.
  if (PlatformForcedStatus("ATSFontGetGeneration") != noErr) return kATSGenerationUnspecified;
  return readFont(iFont, [](const Font& font) { return font.generation; })
      .value_or(kATSGenerationUnspecified);
}

OSStatus ATSFontGetName(ATSFontRef iFont, ATSOptionFlags, CFStringRef* oName) {
  // A forced status is returned ahead of the argument checks, and before anything is written.
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetName")) return forced;
  if (oName == nullptr) return paramErr;
  // The reader returns the name by value, so the string object is built from a copy once readFont
  // is done.
  return returnName(readFont(iFont, [](const Font& font) { return font.face.fullName; }), oName);
}

OSStatus ATSFontGetPostScriptName(ATSFontRef iFont, ATSOptionFlags iOptions, CFStringRef* oName) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetPostScriptName")) return forced;
  if (oName == nullptr) return paramErr;
  // Without this option a face that has no PostScript name yields an empty string, which
  // returnName reports as kATSInvalidFontTableAccess.
  const bool compose = (iOptions & kATSOptionFlagsComposeFontPostScriptName) != 0;
  return returnName(readFont(iFont,
                             [compose](const Font& font) {
                               return font.face.postScriptName.empty() && compose
                                          ? composedPostScriptName(font)
                                          : font.face.postScriptName;
                             }),
                    oName);
}

OSStatus ATSFontGetHorizontalMetrics(ATSFontRef iFont, ATSOptionFlags, ATSFontMetrics* oMetrics) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetHorizontalMetrics")) return forced;
  if (oMetrics == nullptr) return paramErr;
  // The metrics may be read from the font's file now.
  return platform::statusOrMemFull([&]() -> OSStatus {
    // Goes through readFontDetails, not readFont, because metrics belong to the details that are
    // loaded on demand.
    return returnMetrics(
        readFontDetails(iFont, [](const FaceDetails& details) { return details.horizontal; }),
        oMetrics);
  });
}

OSStatus ATSFontGetVerticalMetrics(ATSFontRef iFont, ATSOptionFlags, ATSFontMetrics* oMetrics) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetVerticalMetrics")) return forced;
  if (oMetrics == nullptr) return paramErr;
  // The metrics may be read from the font's file now.
  return platform::statusOrMemFull([&]() -> OSStatus {
    // Same path as the horizontal call; only the field picked from the details differs.
    return returnMetrics(
        readFontDetails(iFont, [](const FaceDetails& details) { return details.vertical; }),
        oMetrics);
  });
}

}  // extern "C"
