// The fonts ATSUI can use, by font ID (the same numbers as ATSFontRefs).
#include <algorithm>

#include <ApplicationServices/ATSUnicodeFonts.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_instance.h"

extern "C" {

OSStatus ATSUFontCount(ItemCount* oFontCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUFontCount")) return forced;
  if (oFontCount == nullptr) return paramErr;
  *oFontCount = static_cast<ItemCount>(platform::ats::sharedCatalogue().atsuiFontCount());
  return noErr;
}

OSStatus ATSUGetFontIDs(ATSUFontID oFontIDs[], ItemCount iArraySize, ItemCount* oFontCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetFontIDs")) return forced;
  // A null array is accepted with size 0, which asks for the count alone. Without oFontCount too,
  // there would be nothing to return.
  if ((oFontIDs == nullptr && iArraySize != 0) || (oFontIDs == nullptr && oFontCount == nullptr)) {
    return paramErr;
  }
  // One list serves both the copy and the count, so the two agree even if the catalogue changes
  // meanwhile.
  const std::vector<ATSFontRef> fonts = platform::ats::sharedCatalogue().atsuiFonts();
  // With 300 fonts and room for 100, the first 100 IDs are written and the count is still 300.
  std::copy_n(fonts.begin(), std::min<size_t>(fonts.size(), iArraySize), oFontIDs);
  if (oFontCount != nullptr) *oFontCount = static_cast<ItemCount>(fonts.size());
  return noErr;
}

}  // extern "C"
