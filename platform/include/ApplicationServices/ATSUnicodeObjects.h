// ATSUI text layouts: creating and copying them, their text and style runs,
// layout and line controls, tab stops, reference constant and caches.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Declares the C interface to a text layout, an opaque object that ties a caller-owned UniChar
// buffer to style runs, layout-wide controls, per-line controls and tab stops. A layout is created
// first, given text and runs at creation or afterwards, adjusted through its controls, and finally
// disposed. Because it refers to the caller's buffer, edits and moves of that buffer have to be
// reported so that offsets, runs and cached lines keep matching the text. Line controls are keyed
// by the line's starting offset and take precedence over the layout's controls for that line.
OSStatus ATSUCreateTextLayout(ATSUTextLayout* oTextLayout);
// The layout keeps iText, not a copy: the buffer must outlive its use.
OSStatus ATSUCreateTextLayoutWithTextPtr(ConstUniCharArrayPtr iText, UniCharArrayOffset iTextOffset,
                                         UniCharCount iTextLength, UniCharCount iTextTotalLength,
                                         ItemCount iNumberOfRuns, const UniCharCount iRunLengths[],
                                         ATSUStyle iStyles[], ATSUTextLayout* oTextLayout);
// Copies runs, controls, soft breaks and caches; not the reference constant.
OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout iTextLayout, ATSUTextLayout* oTextLayout);
// The text buffer remains the caller's to release, since the layout held only its address. Styles
// are separate objects with their own ATSUDisposeStyle.
OSStatus ATSUDisposeTextLayout(ATSUTextLayout iTextLayout);

// A copied layout needs this call again if it is to carry the same constant.
OSStatus ATSUSetTextLayoutRefCon(ATSUTextLayout iTextLayout, URefCon iRefCon);
OSStatus ATSUGetTextLayoutRefCon(ATSUTextLayout iTextLayout, URefCon* oRefCon);

// Text. Every output of ATSUGetTextLocation may be null.
OSStatus ATSUSetTextPointerLocation(ATSUTextLayout iTextLayout, ConstUniCharArrayPtr iText,
                                    UniCharArrayOffset iTextOffset, UniCharCount iTextLength,
                                    UniCharCount iTextTotalLength);
// When *oTextIsStoredInHandle is true, *oText holds a Handle rather than a direct text pointer, so
// check the flag before reading characters.
OSStatus ATSUGetTextLocation(ATSUTextLayout iTextLayout, void** oText,
                             Boolean* oTextIsStoredInHandle, UniCharArrayOffset* oOffset,
                             UniCharCount* oTextLength, UniCharCount* oTextTotalLength);
// Reports an edit to the caller's buffer; no text passes through the call. Offsets and lengths
// count UniChars, so removing one surrogate pair is a length of 2, not 1 or 4.
OSStatus ATSUTextDeleted(ATSUTextLayout iTextLayout, UniCharArrayOffset iDeletedRangeStart,
                         UniCharCount iDeletedRangeLength);
OSStatus ATSUTextInserted(ATSUTextLayout iTextLayout, UniCharArrayOffset iInsertionLocation,
                          UniCharCount iInsertionLength);
// Supplies only a new address, with no offset or lengths, so it suits a buffer that moved with its
// contents unchanged. Report edits through the two calls above.
OSStatus ATSUTextMoved(ATSUTextLayout iTextLayout, ConstUniCharArrayPtr iNewLocation);

// Style runs.
OSStatus ATSUSetRunStyle(ATSUTextLayout iTextLayout, ATSUStyle iStyle, UniCharArrayOffset iRunStart,
                         UniCharCount iRunLength);
// The returned start and length allow a walk over the runs: a run at 10 of length 5 puts the next
// query at 15.
OSStatus ATSUGetRunStyle(ATSUTextLayout iTextLayout, UniCharArrayOffset iOffset, ATSUStyle* oStyle,
                         UniCharArrayOffset* oRunStart, UniCharCount* oRunLength);
// oStyle is passed by value, so it must already exist, for example from ATSUCreateStyle; the
// result is written into it.
OSStatus ATSUGetContinuousAttributes(ATSUTextLayout iTextLayout, UniCharArrayOffset iOffset,
                                     UniCharCount iLength, ATSUStyle oStyle);

// Layout controls, for every line.
OSStatus ATSUCopyLayoutControls(ATSUTextLayout iSourceTextLayout, ATSUTextLayout iDestTextLayout);
// The three arrays run in parallel, one entry per attribute, and iValue holds pointers to values.
// A width of 300 points is tag kATSULineWidthTag, size 4, and a pointer to the Fixed 300 * 65536 =
// 19660800.
OSStatus ATSUSetLayoutControls(ATSUTextLayout iTextLayout, ItemCount iAttributeCount,
                               const ATSUAttributeTag iTag[], const ByteCount iValueSize[],
                               const ATSUAttributeValuePtr iValue[]);
OSStatus ATSUGetLayoutControl(ATSUTextLayout iTextLayout, ATSUAttributeTag iTag,
                              ByteCount iExpectedValueSize, ATSUAttributeValuePtr oValue,
                              ByteCount* oActualValueSize);
// Each entry gives a tag and a value size, not the value; fetch that with ATSUGetLayoutControl
// using the reported size. Three entries take 3 * 8 = 24 bytes.
OSStatus ATSUGetAllLayoutControls(ATSUTextLayout iTextLayout,
                                  ATSUAttributeInfo oAttributeInfoArray[],
                                  ItemCount iTagValuePairArraySize, ItemCount* oTagValuePairCount);
OSStatus ATSUClearLayoutControls(ATSUTextLayout iTextLayout, ItemCount iTagCount,
                                 const ATSUAttributeTag iTag[]);

// Line controls, for the line that starts at iLineStart.
OSStatus ATSUCopyLineControls(ATSUTextLayout iSourceTextLayout, UniCharArrayOffset iSourceLineStart,
                              ATSUTextLayout iDestTextLayout, UniCharArrayOffset iDestLineStart);
// Uses the same parallel arrays as ATSUSetLayoutControls, but kATSUCGContextTag is accepted for
// layouts only.
OSStatus ATSUSetLineControls(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                             ItemCount iAttributeCount, const ATSUAttributeTag iTag[],
                             const ByteCount iValueSize[], const ATSUAttributeValuePtr iValue[]);
OSStatus ATSUGetLineControl(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                            ATSUAttributeTag iTag, ByteCount iExpectedValueSize,
                            ATSUAttributeValuePtr oValue, ByteCount* oActualValueSize);
OSStatus ATSUGetAllLineControls(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                                ATSUAttributeInfo oAttributeInfoArray[],
                                ItemCount iTagValuePairArraySize, ItemCount* oTagValuePairCount);
OSStatus ATSUClearLineControls(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                               ItemCount iTagCount, const ATSUAttributeTag iTag[]);

// Tab stops; *outTabCount may exceed inMaxTabCount, and outTabs may be null.
OSStatus ATSUSetTabArray(ATSUTextLayout iTextLayout, const ATSUTab inTabs[], ItemCount inTabCount);
// Bound any read of outTabs by the smaller of the two counts: with room for 3 and 5 reported, only
// 3 entries are filled.
OSStatus ATSUGetTabArray(ATSUTextLayout iTextLayout, ItemCount inMaxTabCount, ATSUTab outTabs[],
                         ItemCount* outTabCount);

// Caches; kATSUFromTextBeginning clears every line.
OSStatus ATSUClearLayoutCache(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart);
OSStatus ATSUIdle(ATSUTextLayout iTextLayout);

#ifdef __cplusplus
}
#endif
