// Breaking a layout's text into lines, and the soft line breaks it keeps.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// *oLineBreak receives the start of the next line. iLineWidth may be
// kATSUUseLineControlWidth. kATSULineBreakInWord is a success.
OSStatus ATSUBreakLine(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                       ATSUTextMeasurement iLineWidth, Boolean iUseAsSoftLineBreak,
                       UniCharArrayOffset* oLineBreak);
OSStatus ATSUBatchBreakLines(ATSUTextLayout iTextLayout, UniCharArrayOffset iRangeStart,
                             UniCharCount iRangeLength, ATSUTextMeasurement iLineWidth,
                             ItemCount* oBreakCount);

OSStatus ATSUSetSoftLineBreak(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineBreak);
// With a null oBreaks or iMaximumBreaks 0, only *oBreakCount is answered.
OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout iTextLayout, UniCharArrayOffset iRangeStart,
                               UniCharCount iRangeLength, ItemCount iMaximumBreaks,
                               UniCharArrayOffset oBreaks[], ItemCount* oBreakCount);
OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout iTextLayout, UniCharArrayOffset iRangeStart,
                                 UniCharCount iRangeLength);

#ifdef __cplusplus
}
#endif
