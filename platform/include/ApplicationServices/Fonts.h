// The Font Manager bridge: QuickDraw family numbers and faces to ATS fonts.
#pragma once

#include <ApplicationServices/ATSTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// The best font of a family for a QuickDraw face; *oIntrinsicStyle (may be
// null) receives the face bits that font really has, the rest are synthesised.
OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily iFontFamily, FMFontStyle iStyle,
                                         FMFont* oFont, FMFontStyle* oIntrinsicStyle);

// Conversions between Font Manager and ATS numbering; 0 (family: -1) for none.
ATSFontRef FMGetATSFontRefFromFont(FMFont iFont);
FMFontFamily FMGetFontFamilyFromATSFontFamilyRef(ATSFontFamilyRef iFamily);
ATSFontFamilyRef FMGetATSFontFamilyRefFromFontFamily(FMFontFamily iFamily);

#ifdef __cplusplus
}
#endif
