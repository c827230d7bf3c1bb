// Glyphs: the laid-out glyphs of a range, glyph metrics in a style, and glyph
// outlines walked through callbacks.
#pragma once

#include <ApplicationServices/ATSTypes.h>
#include <ApplicationServices/ATSUnicodeTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Outline callbacks. Points are in points at the style's size, relative to
// the glyph origin; a nonzero result stops the walk.
typedef OSStatus (*ATSCubicMoveToProcPtr)(const Float32Point* pt, void* callBackDataPtr);
typedef OSStatus (*ATSCubicLineToProcPtr)(const Float32Point* pt, void* callBackDataPtr);
typedef OSStatus (*ATSCubicCurveToProcPtr)(const Float32Point* pt1, const Float32Point* pt2,
                                           const Float32Point* pt3, void* callBackDataPtr);
typedef OSStatus (*ATSCubicClosePathProcPtr)(void* callBackDataPtr);

typedef OSStatus (*ATSQuadraticNewPathProcPtr)(void* callBackDataPtr);
typedef OSStatus (*ATSQuadraticLineProcPtr)(const Float32Point* pt1, const Float32Point* pt2,
                                            void* callBackDataPtr);
typedef OSStatus (*ATSQuadraticCurveProcPtr)(const Float32Point* pt1, const Float32Point* controlPt,
                                             const Float32Point* pt2, void* callBackDataPtr);
typedef OSStatus (*ATSQuadraticClosePathProcPtr)(void* callBackDataPtr);

// On this platform a UPP is the procedure pointer itself.
typedef ATSCubicMoveToProcPtr ATSCubicMoveToUPP;
typedef ATSCubicLineToProcPtr ATSCubicLineToUPP;
typedef ATSCubicCurveToProcPtr ATSCubicCurveToUPP;
typedef ATSCubicClosePathProcPtr ATSCubicClosePathUPP;
typedef ATSQuadraticNewPathProcPtr ATSQuadraticNewPathUPP;
typedef ATSQuadraticLineProcPtr ATSQuadraticLineUPP;
typedef ATSQuadraticCurveProcPtr ATSQuadraticCurveUPP;
typedef ATSQuadraticClosePathProcPtr ATSQuadraticClosePathUPP;

static inline ATSCubicMoveToUPP NewATSCubicMoveToUPP(ATSCubicMoveToProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSCubicLineToUPP NewATSCubicLineToUPP(ATSCubicLineToProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSCubicCurveToUPP NewATSCubicCurveToUPP(ATSCubicCurveToProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSCubicClosePathUPP NewATSCubicClosePathUPP(ATSCubicClosePathProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSQuadraticNewPathUPP NewATSQuadraticNewPathUPP(
    ATSQuadraticNewPathProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSQuadraticLineUPP NewATSQuadraticLineUPP(ATSQuadraticLineProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSQuadraticCurveUPP NewATSQuadraticCurveUPP(ATSQuadraticCurveProcPtr userRoutine) {
  return userRoutine;
}
static inline ATSQuadraticClosePathUPP NewATSQuadraticClosePathUPP(
    ATSQuadraticClosePathProcPtr userRoutine) {
  return userRoutine;
}

static inline void DisposeATSCubicMoveToUPP(ATSCubicMoveToUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSCubicLineToUPP(ATSCubicLineToUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSCubicCurveToUPP(ATSCubicCurveToUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSCubicClosePathUPP(ATSCubicClosePathUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSQuadraticNewPathUPP(ATSQuadraticNewPathUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSQuadraticLineUPP(ATSQuadraticLineUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSQuadraticCurveUPP(ATSQuadraticCurveUPP userUPP) {
  (void)userUPP;
}
static inline void DisposeATSQuadraticClosePathUPP(ATSQuadraticClosePathUPP userUPP) {
  (void)userUPP;
}

// *oCallbackResult receives the result of the callback that stopped the walk.
OSStatus ATSUGlyphGetCubicPaths(ATSUStyle iATSUStyle, GlyphID iGlyphID,
                                ATSCubicMoveToUPP iMoveToProc, ATSCubicLineToUPP iLineToProc,
                                ATSCubicCurveToUPP iCurveToProc,
                                ATSCubicClosePathUPP iClosePathProc, void* iCallbackDataPtr,
                                OSStatus* oCallbackResult);
OSStatus ATSUGlyphGetQuadraticPaths(ATSUStyle iATSUStyle, GlyphID iGlyphID,
                                    ATSQuadraticNewPathUPP iNewPathProc,
                                    ATSQuadraticLineUPP iLineProc, ATSQuadraticCurveUPP iCurveProc,
                                    ATSQuadraticClosePathUPP iClosePathProc, void* iCallbackDataPtr,
                                    OSStatus* oCallbackResult);

// Metrics of glyphs in the style's font and size. iInputOffset is the byte
// distance from one glyph ID to the next, so IDs can be read from records.
OSStatus ATSUGlyphGetIdealMetrics(ATSUStyle iATSUStyle, ItemCount iNumOfGlyphs, GlyphID iGlyphIDs[],
                                  ByteOffset iInputOffset, ATSGlyphIdealMetrics oIdealMetrics[]);
OSStatus ATSUGlyphGetScreenMetrics(ATSUStyle iATSUStyle, ItemCount iNumOfGlyphs,
                                   GlyphID iGlyphIDs[], ByteOffset iInputOffset,
                                   Boolean iForcingAntiAlias, Boolean iAntiAliasSwitch,
                                   ATSGlyphScreenMetrics oScreenMetrics[]);

// The laid-out glyphs of a range. With a null oGlyphInfoPtr, *ioBufferSize
// receives the size the array needs.
OSStatus ATSUGetGlyphInfo(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                          UniCharCount iLineLength, ByteCount* ioBufferSize,
                          ATSUGlyphInfoArray* oGlyphInfoPtr);
OSStatus ATSUDrawGlyphInfo(ATSUGlyphInfoArray* iGlyphInfoArray, Float32Point iLocation);

#ifdef __cplusplus
}
#endif
