// A family's generation, names and text encoding.
#include <cstring>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_reads.h"
#include "ats/cf_text.h"

namespace {

using platform::ats::Family;
using platform::ats::readFamily;

}  // namespace

extern "C" {

// There is no status to return, so a forced failure and a family that does not exist both give
// kATSGenerationUnspecified.
ATSGeneration ATSFontFamilyGetGeneration(ATSFontFamilyRef iFamily) {
  if (PlatformForcedStatus("ATSFontFamilyGetGeneration") != noErr) {
    return kATSGenerationUnspecified;
  }
  return readFamily(iFamily, [](const Family& family) { return family.generation; })
      .value_or(kATSGenerationUnspecified);
}

OSStatus ATSFontFamilyGetName(ATSFontFamilyRef iFamily, ATSOptionFlags, CFStringRef* oName) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontFamilyGetName")) return forced;
  if (oName == nullptr) return paramErr;
  // The lambda returns by value, so name is a copy that can be used after readFamily has returned.
  const auto name = readFamily(iFamily, [](const Family& family) { return family.name; });
  if (!name) return kATSInvalidFontFamilyAccess;
  *oName = platform::ats::newString(*name);
  // When the string cannot be made, *oName has already been set to null; the earlier failures
  // leave it untouched.
  return *oName != nullptr ? noErr : memFullErr;
}

OSStatus ATSFontFamilyGetQuickDrawName(ATSFontFamilyRef iFamily, Str255 oName) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontFamilyGetQuickDrawName")) return forced;
  if (oName == nullptr) return paramErr;
  const auto name = readFamily(iFamily, [](const Family& family) { return family.quickDrawName; });
  if (!name) return kATSInvalidFontFamilyAccess;
  // The result is a Pascal string, with a length byte first and no terminating zero: "Times" gives
  // 5 in oName[0] and its letters in oName[1] to oName[5]. A name of 255 bytes just fills the 256
  // bytes of a Str255.
  oName[0] = static_cast<unsigned char>(name->size());  // at most 255 by construction
  std::memcpy(oName + 1, name->data(), name->size());
  return noErr;
}

// kTextEncodingUnknown for a family that does not exist.
TextEncoding ATSFontFamilyGetEncoding(ATSFontFamilyRef iFamily) {
  // The forced status itself is not passed on; the caller sees only the unknown encoding.
  if (PlatformForcedStatus("ATSFontFamilyGetEncoding") != noErr) return kTextEncodingUnknown;
  return readFamily(iFamily, [](const Family& family) { return family.encoding; })
      .value_or(kTextEncodingUnknown);
}

}  // extern "C"
