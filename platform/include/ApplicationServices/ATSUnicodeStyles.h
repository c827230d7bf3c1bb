// ATSUI styles: creating, copying and comparing them, their attributes and
// their reference constant.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

OSStatus ATSUCreateStyle(ATSUStyle* oStyle);
// Copies attributes, features and variations; not the reference constant.
OSStatus ATSUCreateAndCopyStyle(ATSUStyle iStyle, ATSUStyle* oStyle);
OSStatus ATSUDisposeStyle(ATSUStyle iStyle);

OSStatus ATSUSetStyleRefCon(ATSUStyle iStyle, URefCon iRefCon);
OSStatus ATSUGetStyleRefCon(ATSUStyle iStyle, URefCon* oRefCon);

OSStatus ATSUCompareStyles(ATSUStyle iFirstStyle, ATSUStyle iSecondStyle,
                           ATSUStyleComparison* oComparison);
OSStatus ATSUCopyAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle);
OSStatus ATSUOverwriteAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle);
OSStatus ATSUUnderwriteAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle);
OSStatus ATSUClearStyle(ATSUStyle iStyle);
OSStatus ATSUStyleIsEmpty(ATSUStyle iStyle, Boolean* oIsClear);

// Attributes. A getter of an unset attribute writes its default and answers
// kATSUNotSetErr; either output may be null.
OSStatus ATSUSetAttributes(ATSUStyle iStyle, ItemCount iAttributeCount,
                           const ATSUAttributeTag iTag[], const ByteCount iValueSize[],
                           const ATSUAttributeValuePtr iValue[]);
OSStatus ATSUGetAttribute(ATSUStyle iStyle, ATSUAttributeTag iTag, ByteCount iExpectedValueSize,
                          ATSUAttributeValuePtr oValue, ByteCount* oActualValueSize);
OSStatus ATSUGetAllAttributes(ATSUStyle iStyle, ATSUAttributeInfo oAttributeInfoArray[],
                              ItemCount iTagValuePairArraySize, ItemCount* oTagValuePairCount);
// iTagCount kATSUClearAll clears every attribute; iTag may then be null.
OSStatus ATSUClearAttributes(ATSUStyle iStyle, ItemCount iTagCount, const ATSUAttributeTag iTag[]);

// Font features, as (type, selector) pairs of the feature registry. Setting a
// selector replaces the one it excludes: any other selector of an exclusive
// type, the other half of an on/off pair. The index of ATSUGetFontFeature
// counts the set features as ATSUGetAllFontFeatures lists them.
OSStatus ATSUSetFontFeatures(ATSUStyle iStyle, ItemCount iFeatureCount,
                             const ATSUFontFeatureType iType[],
                             const ATSUFontFeatureSelector iSelector[]);
OSStatus ATSUGetFontFeature(ATSUStyle iStyle, ItemCount iFeatureIndex,
                            ATSUFontFeatureType* oFeatureType,
                            ATSUFontFeatureSelector* oFeatureSelector);
OSStatus ATSUGetAllFontFeatures(ATSUStyle iStyle, ItemCount iMaximumFeatureCount,
                                ATSUFontFeatureType oFeatureType[],
                                ATSUFontFeatureSelector oFeatureSelector[],
                                ItemCount* oActualFeatureCount);
// iFeatureCount kATSUClearAll clears every feature; the arrays may then be null.
OSStatus ATSUClearFontFeatures(ATSUStyle iStyle, ItemCount iFeatureCount,
                               const ATSUFontFeatureType iType[],
                               const ATSUFontFeatureSelector iSelector[]);

// Font variations: a value for each axis, in the axis's own units; the font
// keeps it within the axis's range when it draws.
OSStatus ATSUSetVariations(ATSUStyle iStyle, ItemCount iVariationCount,
                           const ATSUFontVariationAxis iAxes[],
                           const ATSUFontVariationValue iValue[]);
// An axis the style does not set answers kATSUNotSetErr, with the default of
// the style's font for it when the font has that axis.
OSStatus ATSUGetFontVariationValue(ATSUStyle iStyle, ATSUFontVariationAxis iFontVariationAxis,
                                   ATSUFontVariationValue* oFontVariationValue);
OSStatus ATSUGetAllFontVariations(ATSUStyle iStyle, ItemCount iVariationCount,
                                  ATSUFontVariationAxis oVariationAxes[],
                                  ATSUFontVariationValue oFontVariationValues[],
                                  ItemCount* oActualVariationCount);
// iAxisCount kATSUClearAll clears every variation; iAxis may then be null.
OSStatus ATSUClearFontVariations(ATSUStyle iStyle, ItemCount iAxisCount,
                                 const ATSUFontVariationAxis iAxis[]);

#ifdef __cplusplus
}
#endif
