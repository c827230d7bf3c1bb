// Every result code the platform publishes, by name and meaning: the general
// codes, ATSUI's, ATS's and the text encoding converter's. The Font Manager's
// codes share ATS's values and are named as ATS names them.
#include <CoreServices/Debugging.h>

namespace {

// One row of the table. Both strings are literals, so pointers to them stay valid for the life of
// the process and callers must not free them.
struct PublishedStatus {
  OSStatus code;
  // The symbolic constant's spelling, handed out unchanged by GetMacOSStatusErrorString.
  const char* name;
  // A short lower-case phrase without a final stop, so that it can be set inside a longer message.
  const char* meaning;
};

// Rows are grouped by subsystem and not sorted by number: -8959 comes before -980, and -8738
// follows -986. A binary search would therefore miss entries. Each code appears once; if one were
// added twice, the earlier row would win and the later one would never be returned.
const PublishedStatus kPublishedStatuses[] = {
    {0, "noErr", "success"},
    {-4, "unimpErr", "not implemented"},
    {-35, "nsvErr", "no such volume"},
    {-36, "ioErr", "I/O error"},
    {-37, "bdNamErr", "bad file name"},
    {-39, "eofErr", "end of file"},
    {-43, "fnfErr", "file or folder not found"},
    {-47, "fBsyErr", "file busy"},
    {-48, "dupFNErr", "duplicate name"},
    {-50, "paramErr", "bad parameter"},
    {-54, "permErr", "permission denied"},
    {-108, "memFullErr", "out of memory"},
    {-109, "nilHandleErr", "NULL handle"},
    {-111, "memWZErr", "bad block"},
    {-120, "dirNFErr", "directory not found"},
    {-128, "userCanceledErr", "user cancelled"},
    {-192, "resNotFound", "resource not found"},
    {-1401, "errFSBadFSRef", "invalid file reference"},
    {-8790, "kATSUInvalidTextLayoutErr", "invalid text layout"},
    {-8791, "kATSUInvalidStyleErr", "invalid style"},
    {-8792, "kATSUInvalidTextRangeErr", "text range outside the layout's text"},
    {-8793, "kATSUFontsMatched", "some text is drawn with a substitute font"},
    {-8794, "kATSUFontsNotMatched", "no installed font can draw the text"},
    {-8795, "kATSUNoCorrespondingFontErr", "no font corresponds to that family or ID"},
    {-8796, "kATSUInvalidFontErr", "invalid or unknown font"},
    {-8797, "kATSUInvalidAttributeValueErr", "invalid attribute value"},
    {-8798, "kATSUInvalidAttributeSizeErr", "attribute size too small"},
    {-8799, "kATSUInvalidAttributeTagErr", "attribute tag not valid for this call"},
    {-8800, "kATSUInvalidCacheErr", "invalid cached style data"},
    {-8801, "kATSUNotSetErr", "never set: the default value is used"},
    {-8802, "kATSUNoStyleRunsAssignedErr", "the layout has no style runs"},
    {-8803, "kATSUQuickDrawTextErr", "failure in QuickDraw text drawing"},
    {-8804, "kATSULowLevelErr", "failure in the font scaler"},
    {-8805, "kATSUNoFontCmapAvailableErr", "the font has no usable Unicode character map"},
    {-8806, "kATSUNoFontScalerAvailableErr", "no scaler for the font's format"},
    {-8807, "kATSUCoordinateOverflowErr", "a coordinate exceeds the 16-bit range"},
    {-8808, "kATSULineBreakInWord", "the line had to break inside a word"},
    {-8809, "kATSUBusyObjectErr", "object in use"},
    {-8900, "kATSUInvalidFontFallbacksErr", "invalid font fallbacks object"},
    {-8901, "kATSUUnsupportedStreamFormatErr", "unsupported style stream format"},
    {-8902, "kATSUBadStreamErr", "malformed style stream"},
    {-8903, "kATSUOutputBufferTooSmallErr", "output buffer too small"},
    {-8904, "kATSUInvalidCallInsideCallbackErr", "call not allowed inside a layout callback"},
    {-8905, "kATSUNoFontNameErr", "no such name record"},
    {-8959, "kATSULastErr", "end of the ATSUI result codes"},
    {-980, "kATSIterationCompleted", "the iteration is complete"},
    {-981, "kATSInvalidFontFamilyAccess", "invalid font family"},
    {-982, "kATSInvalidFontAccess", "invalid font"},
    {-983, "kATSIterationScopeModified", "fonts changed during the iteration"},
    {-984, "kATSInvalidFontTableAccess", "font table missing or unreadable"},
    {-985, "kATSInvalidFontContainerAccess", "invalid font container: not a font file"},
    {-986, "kATSInvalidGlyphAccess", "invalid glyph"},
    {-8738, "kTextUnsupportedEncodingErr", "unsupported text encoding"},
    {-8739, "kTextMalformedInputErr", "malformed text"},
    {-8740, "kTextUndefinedElementErr", "undefined character in the encoding"},
    {-8749, "kTECNoConversionPathErr", "no conversion between the encodings"},
    {-8753, "kTECPartialCharErr", "partial character"},
    {-8754, "kTECUnmappableElementErr", "character cannot be converted"},
    {-8755, "kTECIncompleteElementErr", "incomplete character"},
    {-8783, "kTECUsedFallbacksStatus", "converted with fallback characters"},
    {-8785, "kTECOutputBufferFullStatus", "output buffer full"},
};

// Scans from the top and stops at the first equal code. For -50 it passes nine rows, from noErr to
// dupFNErr, and returns the tenth, paramErr. The pointer is into the static table, so it never
// dangles. The cost grows with the table, which suits error reporting better than a hot path.
const PublishedStatus* findPublished(OSStatus code) {
  for (const PublishedStatus& status : kPublishedStatuses) {
    if (status.code == code) return &status;
  }
  // Reached only after every row has been compared. Both exported functions test for this nullptr
  // before they touch a field.
  return nullptr;
}

}  // namespace

// Looks the code up and returns the row's name, so -43 gives "fnfErr". No buffer is filled and no
// state changes, so calls from several threads do not disturb each other.
extern "C" const char* GetMacOSStatusErrorString(OSStatus err) {
  const PublishedStatus* status = findPublished(err);
  // Zero is an ordinary row, "noErr", and does not take the fallback. An unlisted code gets a
  // string literal and not nullptr, so the result can go straight to a C string function.
  return status != nullptr ? status->name : "";
}

// Takes the same lookup as GetMacOSStatusErrorString, so the two agree on which codes are known;
// here -43 gives "file or folder not found".
extern "C" const char* GetMacOSStatusCommentString(OSStatus err) {
  const PublishedStatus* status = findPublished(err);
  return status != nullptr ? status->meaning : "";
}
