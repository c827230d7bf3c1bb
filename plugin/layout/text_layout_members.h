// The functions behind ATSUTextLayoutVXN's members, as the class's tables name
// them, grouped by what they do. Each takes the object first and then the
// declared parameters.
#pragma once

#include <cstdint>

#include "bridge/host_services.h"
#include "bridge/plugin_records.h"

namespace layout_members {

// The layout as a whole.
void ATSUTextLayoutConstructor(REALobject instance);
void ATSUTextLayoutDestructor(REALobject instance);
void CreateTextLayout(REALobject instance);
void CreateTextLayoutWithText(REALobject instance, REALstring text, int32_t textOffset,
                              int32_t textLength, int32_t textTotalLength, int32_t numberOfRuns,
                              REALmemoryBlock runLengths, REALmemoryBlock styles);
void SetTextPointerLocation(REALobject instance, REALstring text, int32_t textOffset,
                            int32_t textLength, int32_t textTotalLength);
// Programs see this as Copy. CopyLayoutControls is a separate member, which hands only the
// controls to a layout the program already has.
void CreateCopy(REALobject instance, REALobject destination);

// Text location, runs, reference and font matching.
int32_t TextLength(REALobject instance);
// Counts the whole text buffer, while TextLength counts only the part the layout covers. For a
// layout over 20 units from offset 30 in a buffer of 100, TextLength answers 20, TextTotalLength
// 100 and TextOffset 30.
int32_t TextTotalLength(REALobject instance);
int32_t TextOffset(REALobject instance);
// Programs see this and SetRefCon as the property Reference.
int32_t GetRefcon(REALobject instance);
// The cast to ATSUI's type and back keeps the low 32 bits, so a stored -1 is read back as -1.
void SetRefCon(REALobject instance, int32_t value);
// Start and length count UTF-16 units. A nil style makes no ATSUI call, so it cannot be used to
// remove a style from a run.
void rbATSUSetRunStyle(REALobject instance, REALobject style, int32_t runStart, int32_t runLength);
void rbATSUCopyLayoutControls(REALobject instance, REALobject destination);
// Answers 0 for a failed call as well as for matching that is off; check Lasterror to tell which.
uint8_t rbGetTransientFontMatching(REALobject instance);
void rbSetTransientFontMatching(REALobject instance, uint8_t value);

// Layout controls as properties.
double rbatsuGetLayoutFlushFactor(REALobject instance);
void rbatsuSetLayoutFlushFactor(REALobject instance, double value);
double rbatsuGetLayoutJustFactor(REALobject instance);
void rbatsuSetLayoutJustFactor(REALobject instance, double value);
int32_t rbatsuGetLayoutLanguage(REALobject instance);
void rbatsuSetLayoutLanguage(REALobject instance, int32_t value);
uint8_t rbatsuGetLayoutLineDirection(REALobject instance);
void rbatsuSetLayoutLineDirection(REALobject instance, uint8_t value);
double rbatsuGetLayoutAscent(REALobject instance);
void rbatsuSetLayoutAscent(REALobject instance, double value);
double rbatsuGetLayoutDescent(REALobject instance);
void rbatsuSetLayoutDescent(REALobject instance, double value);
double rbatsuGetLayoutRotation(REALobject instance);
void rbatsuSetLayoutRotation(REALobject instance, double value);

// Line controls, by the offset of the line's first character.
double rbatsuGetLineWidth(REALobject instance, int32_t offset);
// The line setters return nothing, so a failure shows only in Lasterror. For an object without a
// layout they return before any ATSUI call.
void rbatsuSetLineWidth(REALobject instance, int32_t offset, double value);
double rbatsuGetLineAscent(REALobject instance, int32_t offset);
void rbatsuSetLineAscent(REALobject instance, int32_t offset, double value);
double rbatsuGetLineDescent(REALobject instance, int32_t offset);
void rbatsuSetLineDescent(REALobject instance, int32_t offset, double value);
double rbatsuGetLineFlushFactor(REALobject instance, int32_t offset);
void rbatsuSetLineFlushFactor(REALobject instance, int32_t offset, double value);
// A fraction from 0.0 for no justification to 1.0 for full justification.
double rbatsuGetLineJustFactor(REALobject instance, int32_t offset);
void rbatsuSetLineJustFactor(REALobject instance, int32_t offset, double value);
// An angle in degrees, kept as 16.16.
double rbatsuGetLineRotation(REALobject instance, int32_t offset);
void rbatsuSetLineRotation(REALobject instance, int32_t offset, double value);

// Layout controls under a tag of the program's choosing.
void rbatsuSetBooleanLayoutControl(REALobject instance, uint8_t value, int32_t tag);
// In this group the value comes before the tag. The declarations in the class table use the same
// order, so the two must change together.
void rbatsuSetShortLayoutControl(REALobject instance, int32_t value, int32_t tag);
void rbatsuSetFixedLayoutControl(REALobject instance, double value, int32_t tag);
void rbatsuSetFractLayoutControl(REALobject instance, double value, int32_t tag);
void rbatsuSetPtrLayoutControl(REALobject instance, REALmemoryBlock value, int32_t tag);

// Tab stops.
REALarray rbATSUGetTabArray(REALobject instance, int32_t maxTabCount);
// Nil elements become left tabs at 0 rather than being skipped, so the count stays that of the
// array. An empty array still reaches ATSUSetTabArray with a count of 0, as the buffer's spare
// bytes keep its size above zero; a null array makes no call.
void rbATSUSetTabArray(REALobject instance, REALarray tabs);

// Drawing, measuring and highlighting.
void SetHighlightingMethod(REALobject instance, int32_t method, double red, double green,
                           double blue, double alpha);
void HighlightText(REALobject instance, double x, double y, int32_t start, int32_t length);
void UnhighlightText(REALobject instance, double x, double y, int32_t start, int32_t length);
// The context travels as the host's 32-bit integer. The offsets asserted for the layout block
// assume 32-bit pointers as well.
void rbSetCGContext(REALobject instance, int32_t context);
void rbATSUDrawText(REALobject instance, int32_t lineOffset, int32_t lineLength, double x,
                    double y);
void rbATSUIdle(REALobject instance);
void rbATSUClearLayoutCache(REALobject instance, int32_t lineStart);
// The four pointers are the byref parameters of MeasureTextImage, in the order left, top, width,
// height.
uint8_t rbATSUMeasureTextImage(REALobject instance, int32_t lineOffset, int32_t lineLength,
                               double x, double y, int32_t* left, int32_t* top, int32_t* width,
                               int32_t* height);
// Writes zeros to all four outputs before anything else, so none of the pointers may be null, and
// a failed call leaves zeros rather than the program's old values.
void rbMeasureText(REALobject instance, int32_t textOffset, int32_t textLength, double* before,
                   double* after, double* ascent, double* descent);

// Line breaks.
int32_t rbATSUBreakLine(REALobject instance, int32_t lineStart, double lineWidth,
                        uint8_t useAsSoftLineBreak);
// The result packs one 4-byte offset per break: three breaks give 12 bytes, the second of them at
// byte 4. The answer is null both on failure and for a range without breaks.
REALmemoryBlock rbATSUGetSoftLineBreaks(REALobject instance, int32_t rangeStart,
                                        int32_t rangeLength);
// The range follows the same rule as the other offsets here, so -1 for both start and length
// clears the breaks of the whole text.
void rbATSUClearSoftLineBreaks(REALobject instance, int32_t rangeStart, int32_t rangeLength);
// Takes the kind of offset that rbATSUBreakLine answers, so a program can ask for a break without
// recording it, adjust it and then set it here.
void rbATSUSetSoftLineBreak(REALobject instance, int32_t lineBreak);

// Glyph information.
REALobject FontGlyphs(REALobject instance, int32_t textOffset, int32_t textLength, REALobject style,
                      uint8_t forcingAntiAlias, uint8_t antiAliasSwitch);

}  // namespace layout_members
