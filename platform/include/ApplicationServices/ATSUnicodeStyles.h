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

#ifdef __cplusplus
}
#endif
