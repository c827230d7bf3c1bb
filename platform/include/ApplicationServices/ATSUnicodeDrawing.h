// Putting a layout to use: drawing, measuring and highlighting its lines.
// Coordinates are ATSUTextMeasurement (Fixed) points of the line origin.
#pragma once

#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/ATSUnicodeTypes.h>
#include <ApplicationServices/QuickdrawTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

OSStatus ATSUDrawText(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineOffset,
                      UniCharCount iLineLength, ATSUTextMeasurement iLocationX,
                      ATSUTextMeasurement iLocationY);

// The range as one unjustified line: before and after along the line,
// ascent and descent as positive distances from the baseline.
OSStatus ATSUMeasureText(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                         UniCharCount iLineLength, ATSUTextMeasurement* oTextBefore,
                         ATSUTextMeasurement* oTextAfter, ATSUTextMeasurement* oAscent,
                         ATSUTextMeasurement* oDescent);
OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                                  UniCharCount iLineLength, ATSUTextMeasurement* oTextBefore,
                                  ATSUTextMeasurement* oTextAfter, ATSUTextMeasurement* oAscent,
                                  ATSUTextMeasurement* oDescent);
// The inked pixels of the line drawn at the location, in y-down coordinates.
OSStatus ATSUMeasureTextImage(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineOffset,
                              UniCharCount iLineLength, ATSUTextMeasurement iLocationX,
                              ATSUTextMeasurement iLocationY, Rect* oTextImageRect);
// iTypeOfBounds: kATSUseCaretOrigins, kATSUseDeviceOrigins or kATSUseFractionalOrigins.
OSStatus ATSUGetGlyphBounds(ATSUTextLayout iTextLayout, ATSUTextMeasurement iTextBasePointX,
                            ATSUTextMeasurement iTextBasePointY,
                            UniCharArrayOffset iBoundsCharStart, UniCharCount iBoundsCharLength,
                            UInt16 iTypeOfBounds, ItemCount iMaxNumberOfBounds,
                            ATSTrapezoid oGlyphBounds[], ItemCount* oActualNumberOfBounds);

// Highlighting; iUnhighlightData may be null for kInvertHighlighting.
OSStatus ATSUSetHighlightingMethod(ATSUTextLayout iTextLayout, ATSUHighlightMethod iMethod,
                                   const ATSUUnhighlightData* iUnhighlightData);
OSStatus ATSUHighlightText(ATSUTextLayout iTextLayout, ATSUTextMeasurement iTextBasePointX,
                           ATSUTextMeasurement iTextBasePointY, UniCharArrayOffset iHighlightStart,
                           UniCharCount iHighlightLength);
OSStatus ATSUUnhighlightText(ATSUTextLayout iTextLayout, ATSUTextMeasurement iTextBasePointX,
                             ATSUTextMeasurement iTextBasePointY,
                             UniCharArrayOffset iHighlightStart, UniCharCount iHighlightLength);

#ifdef __cplusplus
}
#endif
