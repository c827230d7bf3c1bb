// The functions behind ATSUStyleVXN's members, as the class's tables name
// them, grouped by what they do. Each takes the object first and then the
// declared parameters.
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"

namespace style_members {

// Declares the functions that the class's method table points to, so a changed parameter or result
// here needs the same change in that table's declaration string. The functions work on the style
// whose handle sits in the object's block. Create gives the object a style of its own, which the
// attribute, font and merging members then change or read, and the destructor ends its life. Host
// booleans travel as uint8_t.
void ATSUStyleConstructor(REALobject instance);
// Disposes of the style only while Release is set; a borrowed handle is left to its owner.
void ATSUStyleDestructor(REALobject instance);

// Glyph outlines as path events.
int32_t rbATSUGlyphGetQuadraticPaths(REALobject instance, REALobject pathEvents, int32_t glyphID);
// Only the low 16 bits of glyphID count: 65541 draws glyph 5. A nil pathEvents returns
// kNoServiceCall without calling ATSUI.
int32_t rbATSUGlyphGetCubicPaths(REALobject instance, REALobject pathEvents, int32_t glyphID);

// Computed properties.
uint8_t GetNoCaretAngle(REALobject instance);
void SetNoCaretAngle(REALobject instance, uint8_t value);
uint8_t GetSuppressCrossKerning(REALobject instance);
void SetSuppressCrossKerning(REALobject instance, uint8_t value);
uint8_t GetNoOpticalAlignment(REALobject instance);
void SetNoOpticalAlignment(REALobject instance, uint8_t value);
uint8_t GetForceHanging(REALobject instance);
void SetForceHanging(REALobject instance, uint8_t value);
uint8_t GetNoSpecialJustification(REALobject instance);
void SetNoSpecialJustification(REALobject instance, uint8_t value);
uint8_t GetNoLigatureSplit(REALobject instance);
void SetNoLigatureSplit(REALobject instance, uint8_t value);
double GetTracking(REALobject instance);
void SetTracking(REALobject instance, double value);
double GetImposedWidth(REALobject instance);
void SetImposedWidth(REALobject instance, double value);
int32_t GetVerticalCharacter(REALobject instance);
void SetVerticalCharacter(REALobject instance, int32_t value);
int32_t GetLanguage(REALobject instance);
void SetLanguage(REALobject instance, int32_t value);
int32_t GetFontID(REALobject instance);
void SetFontID(REALobject instance, int32_t value);
double GetSize(REALobject instance);
void SetSize(REALobject instance, double value);
// Published as TextColor; the host's colour travels as a 32-bit integer.
uint32_t GetCOLOR(REALobject instance);
void SetCOLOR(REALobject instance, uint32_t value);
uint8_t GetBold(REALobject instance);
void SetBold(REALobject instance, uint8_t value);
uint8_t GetItalic(REALobject instance);
void SetItalic(REALobject instance, uint8_t value);
uint8_t GetUnderline(REALobject instance);
void SetUnderline(REALobject instance, uint8_t value);
uint8_t GetCondensed(REALobject instance);
void SetCondensed(REALobject instance, uint8_t value);
uint8_t GetExtended(REALobject instance);
void SetExtended(REALobject instance, uint8_t value);
int32_t GetRefcon(REALobject instance);
void SetRefCon(REALobject instance, int32_t value);
int32_t GetLineFlushFactor(REALobject instance);
void SetLineFlushFactor(REALobject instance, int32_t value);

// Setters under a tag that the program chooses.
void rbatsuSetBooleanAttribute(REALobject instance, uint8_t value, int32_t tag);
void rbatsuSetIntegerAttribute(REALobject instance, int32_t value, int32_t tag);
void rbatsuSetShortAttribute(REALobject instance, int32_t value, int32_t tag);
void rbatsuSetFixedAttribute(REALobject instance, double value, int32_t tag);
// Fract is 2.30 fixed point, so 0.5 becomes 536870912 and the type only spans -2 to just under 2.
void rbatsuSetFractAttribute(REALobject instance, double value, int32_t tag);
// A nil block raises NilObjectException and sets no attribute. The block has to stay alive for as
// long as the style uses its address.
void rbatsuSetPtrAttribute(REALobject instance, REALmemoryBlock value, int32_t tag);

// The style as a whole.
uint8_t StyleIsEmpty(REALobject instance);
void ClearStyle(REALobject instance);
// Disposes of an owned style first, so if creation then fails the object is left with a handle of
// 0.
void rbATSUCreateStyle(REALobject instance);
// The new object owns its copy. The result is nil if copying fails or no object can be made, and
// in the second case the copy is disposed of.
REALobject CreateCopy(REALobject instance);

// Between two styles.
void CopyAttributes(REALobject instance, REALobject destination);
// A nil other object and a failed comparison also answer 0, the value for unequal styles.
int32_t CompareStyles(REALobject instance, REALobject other);
// Attributes set in this style replace those of the destination: size 12 here over size 18 there
// leaves 12.
void OverwriteAttributes(REALobject instance, REALobject destination);
// Fills in only what the destination has not set: size 12 here under size 18 there leaves 18.
void UnderwriteAttributes(REALobject instance, REALobject destination);

// Font variations by axis tag ("wght"), font features by type and selector.
void SetVariation(REALobject instance, REALstring axis, double value);
double Variation(REALobject instance, REALstring axis);
void ClearVariation(REALobject instance, REALstring axis);
void ClearVariations(REALobject instance);
void SetFeature(REALobject instance, int32_t featureType, int32_t selector);
// Answers 1 only when type and selector are set together as one pair.
uint8_t HasFeature(REALobject instance, int32_t featureType, int32_t selector);
void ClearFeature(REALobject instance, int32_t featureType, int32_t selector);
void ClearFeatures(REALobject instance);

}  // namespace style_members
