// The Font Manager functions that programs look up late, by name, in
// ApplicationServices.framework.
//
// They answer from the font catalogue, which this library does not have yet:
// until it does, no family exists, so every family is reported invalid, as
// the Font Manager reports an unknown family, and no font converts.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/Fonts.h>
#include <PlatformTestControls.h>

extern "C" {

OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily, FMFontStyle, FMFont* oFont,
                                         FMFontStyle* oIntrinsicStyle) {
  if (OSStatus forced = PlatformForcedStatus("FMGetFontFromFontFamilyInstance")) return forced;
  if (oFont == nullptr) return paramErr;
  *oFont = kInvalidFont;
  if (oIntrinsicStyle != nullptr) *oIntrinsicStyle = 0;
  return kFMInvalidFontFamilyErr;
}

ATSFontRef FMGetATSFontRefFromFont(FMFont) {
  return kATSFontRefUnspecified;
}

}  // extern "C"
