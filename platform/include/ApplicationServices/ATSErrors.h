// Result codes of the font catalogue (ATS), the Font Manager and ATSUI. The
// general codes (paramErr, memFullErr, fnfErr, ...) are in MacTypes.h.
#pragma once

#include <MacTypes.h>

// Catalogue and Font Manager codes: two names for each value.
enum {
  kATSIterationCompleted = -980,  // the normal end of an iteration
  kATSInvalidFontFamilyAccess = -981,
  kATSInvalidFontAccess = -982,
  kATSIterationScopeModified = -983,  // fonts changed while iterating: reset, start over
  kATSInvalidFontTableAccess = -984,
  kATSInvalidFontContainerAccess = -985,
  kATSInvalidGlyphAccess = -986
};

enum {
  kFMIterationCompleted = -980,
  kFMInvalidFontFamilyErr = -981,
  kFMInvalidFontErr = -982,
  kFMIterationScopeModifiedErr = -983,
  kFMFontTableAccessErr = -984,
  kFMFontContainerAccessErr = -985
};

// ATSUI codes. The four marked "status" report success with information.
enum {
  kATSUInvalidTextLayoutErr = -8790,
  kATSUInvalidStyleErr = -8791,
  kATSUInvalidTextRangeErr = -8792,
  kATSUFontsMatched = -8793,     // status
  kATSUFontsNotMatched = -8794,  // status
  kATSUNoCorrespondingFontErr = -8795,
  kATSUInvalidFontErr = -8796,
  kATSUInvalidAttributeValueErr = -8797,
  kATSUInvalidAttributeSizeErr = -8798,
  kATSUInvalidAttributeTagErr = -8799,
  kATSUInvalidCacheErr = -8800,
  kATSUNotSetErr = -8801,  // status: the default value was returned
  kATSUNoStyleRunsAssignedErr = -8802,
  kATSUQuickDrawTextErr = -8803,
  kATSULowLevelErr = -8804,
  kATSUNoFontCmapAvailableErr = -8805,
  kATSUNoFontScalerAvailableErr = -8806,
  kATSUCoordinateOverflowErr = -8807,
  kATSULineBreakInWord = -8808,  // status: the break is still valid
  kATSUBusyObjectErr = -8809,
  kATSUInvalidFontFallbacksErr = -8900,
  kATSUUnsupportedStreamFormatErr = -8901,
  kATSUBadStreamErr = -8902,
  kATSUOutputBufferTooSmallErr = -8903,
  kATSUInvalidCallInsideCallbackErr = -8904,
  kATSUNoFontNameErr = -8905,
  kATSULastErr = -8959  // end of the range reserved for ATSUI
};
