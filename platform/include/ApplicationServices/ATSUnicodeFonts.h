// ATSUI's fonts: counting them, their name records, lookups in both
// directions, QuickDraw numbering, and font matching over a layout's text.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>
#include <ApplicationServices/SFNTTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

OSStatus ATSUFontCount(ItemCount* oFontCount);
// Fills up to iArraySize IDs; *oFontCount receives how many there are in all.
OSStatus ATSUGetFontIDs(ATSUFontID oFontIDs[], ItemCount iArraySize, ItemCount* oFontCount);

OSStatus ATSUFONDtoFontID(short iFONDNumber, Style iFONDStyle, ATSUFontID* oFontID);
OSStatus ATSUFontIDtoFOND(ATSUFontID iFontID, short* oFONDNumber, Style* oFONDStyle);

// Name records. Names are the record's raw bytes, not terminated; the actual
// length may exceed the maximum, which then gives a truncated copy.
OSStatus ATSUCountFontNames(ATSUFontID iFontID, ItemCount* oFontNameCount);
OSStatus ATSUGetIndFontName(ATSUFontID iFontID, ItemCount iFontNameIndex,
                            ByteCount iMaximumNameLength, Ptr oName, ByteCount* oActualNameLength,
                            FontNameCode* oFontNameCode, FontPlatformCode* oFontNamePlatform,
                            FontScriptCode* oFontNameScript, FontLanguageCode* oFontNameLanguage);
OSStatus ATSUFindFontName(ATSUFontID iFontID, FontNameCode iFontNameCode,
                          FontPlatformCode iFontNamePlatform, FontScriptCode iFontNameScript,
                          FontLanguageCode iFontNameLanguage, ByteCount iMaximumNameLength,
                          Ptr oName, ByteCount* oActualNameLength, ItemCount* oFontNameIndex);
OSStatus ATSUFindFontFromName(const void* iName, ByteCount iNameLength, FontNameCode iFontNameCode,
                              FontPlatformCode iFontNamePlatform, FontScriptCode iFontNameScript,
                              FontLanguageCode iFontNameLanguage, ATSUFontID* oFontID);

// Font matching: substitute fonts for characters a run's font cannot draw.
OSStatus ATSUMatchFontsToText(ATSUTextLayout iTextLayout, UniCharArrayOffset iTextStart,
                              UniCharCount iTextLength, ATSUFontID* oFontID,
                              UniCharArrayOffset* oChangedOffset, UniCharCount* oChangedLength);
OSStatus ATSUSetTransientFontMatching(ATSUTextLayout iTextLayout, Boolean iTransientFontMatching);
OSStatus ATSUGetTransientFontMatching(ATSUTextLayout iTextLayout, Boolean* oTransientFontMatching);

#ifdef __cplusplus
}
#endif
