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

// A font's features: the types and selectors its layout tables offer (its
// 'feat' table, or the OpenType features of its GSUB and GPOS tables as the
// registry names them), and the name records naming them.
OSStatus ATSUCountFontFeatureTypes(ATSUFontID iFont, ItemCount* oTypeCount);
OSStatus ATSUCountFontFeatureSelectors(ATSUFontID iFont, ATSUFontFeatureType iType,
                                       ItemCount* oSelectorCount);
OSStatus ATSUGetFontFeatureTypes(ATSUFontID iFont, ItemCount iMaximumTypes,
                                 ATSUFontFeatureType oTypes[], ItemCount* oActualTypeCount);
OSStatus ATSUGetFontFeatureSelectors(ATSUFontID iFont, ATSUFontFeatureType iType,
                                     ItemCount iMaximumSelectors,
                                     ATSUFontFeatureSelector oSelectors[],
                                     Boolean oSelectorIsOnByDefault[],
                                     ItemCount* oActualSelectorCount,
                                     Boolean* oIsMutuallyExclusive);
// iSelector kATSUNoSelector names the type itself.
OSStatus ATSUGetFontFeatureNameCode(ATSUFontID iFont, ATSUFontFeatureType iType,
                                    ATSUFontFeatureSelector iSelector, FontNameCode* oNameCode);

// A font's variation axes and named instances (its 'fvar' table).
OSStatus ATSUCountFontVariations(ATSUFontID iFont, ItemCount* oVariationCount);
OSStatus ATSUGetIndFontVariation(ATSUFontID iFont, ItemCount iVariationIndex,
                                 ATSUFontVariationAxis* oATSUFontVariationAxis,
                                 ATSUFontVariationValue* oMinimumValue,
                                 ATSUFontVariationValue* oMaximumValue,
                                 ATSUFontVariationValue* oDefaultValue);
OSStatus ATSUGetFontVariationNameCode(ATSUFontID iFont, ATSUFontVariationAxis iAxis,
                                      FontNameCode* oNameCode);
OSStatus ATSUCountFontInstances(ATSUFontID iFont, ItemCount* oInstances);
OSStatus ATSUGetFontInstance(ATSUFontID iFont, ItemCount iFontInstanceIndex,
                             ItemCount iMaximumVariations, ATSUFontVariationAxis oAxes[],
                             ATSUFontVariationValue oValues[], ItemCount* oActualVariationCount);
OSStatus ATSUGetFontInstanceNameCode(ATSUFontID iFont, ItemCount iInstanceIndex,
                                     FontNameCode* oInstanceName);

#ifdef __cplusplus
}
#endif
