// Result codes of the services declared under CoreServices. The general codes
// (paramErr, fnfErr, memFullErr, dirNFErr, errFSBadFSRef, ...) are declared
// in MacTypes.h, which every framework shares.
#pragma once

#include <MacTypes.h>

// Text Encoding Conversion.
enum {
  kTextUnsupportedEncodingErr = -8738,
  kTextMalformedInputErr = -8739,
  kTextUndefinedElementErr = -8740,
  kTECNoConversionPathErr = -8749,
  kTECPartialCharErr = -8753,
  kTECUnmappableElementErr = -8754,
  kTECIncompleteElementErr = -8755,
  kTECUsedFallbacksStatus = -8783,    // status: fallbacks were used
  kTECOutputBufferFullStatus = -8785  // status: the output buffer is full
};
