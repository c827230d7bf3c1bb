// The catalogue's generation, and fonts and families by name.
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_instance.h"
#include "ats/cf_text.h"

namespace {

using platform::ats::sharedCatalogue;
using platform::ats::stringUnits;

}  // namespace

extern "C" {

ATSGeneration ATSGetGeneration(void) {
  // There is no status to return, so a forced error shows as the unspecified value. The lookups
  // below do likewise with their own unspecified refs.
  if (PlatformForcedStatus("ATSGetGeneration") != noErr) return kATSGenerationUnspecified;
  return sharedCatalogue().generation();
}

ATSFontRef ATSFontFindFromName(CFStringRef iName, ATSOptionFlags) {
  if (PlatformForcedStatus("ATSFontFindFromName") != noErr) return kATSFontRefUnspecified;
  // An empty optional means that no text could be had from iName. It is answered like a name that
  // cannot be looked up, before the catalogue is asked.
  const auto name = stringUnits(iName);
  if (!name) return kATSFontRefUnspecified;
  return sharedCatalogue().findFont(*name);
}

ATSFontRef ATSFontFindFromPostScriptName(CFStringRef iName, ATSOptionFlags) {
  if (PlatformForcedStatus("ATSFontFindFromPostScriptName") != noErr) {
    return kATSFontRefUnspecified;
  }
  const auto name = stringUnits(iName);
  if (!name) return kATSFontRefUnspecified;
  return sharedCatalogue().findFontByPostScriptName(*name);
}

ATSFontFamilyRef ATSFontFamilyFindFromName(CFStringRef iName, ATSOptionFlags) {
  if (PlatformForcedStatus("ATSFontFamilyFindFromName") != noErr) {
    return kATSFontFamilyRefUnspecified;
  }
  const auto name = stringUnits(iName);
  if (!name) return kATSFontFamilyRefUnspecified;
  return sharedCatalogue().findFamily(*name);
}

ATSFontFamilyRef ATSFontFamilyFindFromQuickDrawName(ConstStr255Param iName) {
  // The null test has to come before the length byte is read below.
  if (PlatformForcedStatus("ATSFontFamilyFindFromQuickDrawName") != noErr || iName == nullptr) {
    return kATSFontFamilyRefUnspecified;
  }
  // A Pascal string holds its length in byte 0 and its text from byte 1, without a terminator. For
  // the bytes 6, 'G', 'e', 'n', 'e', 'v', 'a' the view covers the six letters. It borrows the
  // caller's bytes and copies nothing.
  const std::string_view name(reinterpret_cast<const char*>(iName + 1), iName[0]);
  return sharedCatalogue().findFamilyByQuickDrawName(name);
}

}  // extern "C"
