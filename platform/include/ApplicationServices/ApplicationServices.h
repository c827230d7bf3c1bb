// The font and text services of the platform, as programs include them: the
// font catalogue (ATS), the Font Manager bridge, the Unicode text services
// (ATSUI), and the QuickDraw and Quartz types they take.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <MacTypes.h>

#include <ApplicationServices/CGColor.h>
#include <ApplicationServices/CGContext.h>
#include <ApplicationServices/CGGeometry.h>
#include <ApplicationServices/CGPDFContext.h>
#include <ApplicationServices/QuickdrawTypes.h>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/ATSTypes.h>
#include <ApplicationServices/Fonts.h>
#include <ApplicationServices/SFNTLayoutTypes.h>
#include <ApplicationServices/SFNTTypes.h>

#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <ApplicationServices/ATSUnicodeGlyphs.h>
#include <ApplicationServices/ATSUnicodeLineBreaks.h>
#include <ApplicationServices/ATSUnicodeObjects.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <ApplicationServices/ATSUnicodeTypes.h>
