// ATSUStyleVXN: an ATSUI style, its attributes as properties, generic setters
// by tag, glyph outlines, and copying, merging and comparing styles. The
// tables are the index of the class; style_members.h declares the members.
#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "styles/style_block.h"
#include "styles/style_members.h"

namespace {

using namespace style_members;

// Builds the definition that describes the style class to the host. Two tables pair the names and
// signatures a program sees with the functions in style_members, and MakeStyleClass joins them
// with the block size, constructor and destructor. A listed function receives the object as its
// first argument and finds its block through StyleData, which looks it up with the ATSUStyleClass
// defined at the end here, so the definition serves member calls as well as registration. Handle,
// Lasterror and Release are direct properties, which lets a program read a call's status from
// Lasterror afterwards.
REALproperty ATSUStyleProperties[] = {HandleProperty(), LasterrorProperty(), ReleaseProperty()};

// A declaration string and its function have to agree, parameter by parameter after the leading
// object: integer is int32_t, boolean uint8_t, Color uint32_t, string REALstring and memoryblock
// REALmemoryBlock. So "SetFeature(featureType as integer, selector as integer)" needs void
// SetFeature(REALobject, int32_t, int32_t). A computed property is one record naming both getter
// and setter. Published names may differ from the functions': Reference leads to GetRefcon and
// SetRefCon, Copy to CreateCopy.
REALmethodDefinition ATSUStyleMethods[] = {
    MethodRecord(
        "GlyphGetQuadraticPaths(pathEvents as ATSPathEventsVXN, glyphID as integer) as integer",
        rbATSUGlyphGetQuadraticPaths),
    MethodRecord(
        "GlyphGetCubicPaths(pathEvents as ATSPathEventsVXN, glyphID as integer) as integer",
        rbATSUGlyphGetCubicPaths),

    ComputedProperty("NoCaretAngle as boolean", GetNoCaretAngle, SetNoCaretAngle),
    ComputedProperty("SuppressCrossKerning as boolean", GetSuppressCrossKerning,
                     SetSuppressCrossKerning),
    ComputedProperty("NoOpticalAlignment as boolean", GetNoOpticalAlignment, SetNoOpticalAlignment),
    ComputedProperty("ForceHanging as boolean", GetForceHanging, SetForceHanging),
    ComputedProperty("NoSpecialJustification as boolean", GetNoSpecialJustification,
                     SetNoSpecialJustification),
    ComputedProperty("NoLigatureSplit as boolean", GetNoLigatureSplit, SetNoLigatureSplit),
    ComputedProperty("Tracking as double", GetTracking, SetTracking),
    ComputedProperty("ImposedWidth as double", GetImposedWidth, SetImposedWidth),
    ComputedProperty("VerticalCharacter as integer", GetVerticalCharacter, SetVerticalCharacter),
    ComputedProperty("Language as integer", GetLanguage, SetLanguage),
    ComputedProperty("FontID as integer", GetFontID, SetFontID),
    ComputedProperty("Size as double", GetSize, SetSize),
    ComputedProperty("TextColor as Color", GetCOLOR, SetCOLOR),
    ComputedProperty("Bold as boolean", GetBold, SetBold),
    ComputedProperty("Italic as boolean", GetItalic, SetItalic),
    ComputedProperty("Underline as boolean", GetUnderline, SetUnderline),
    ComputedProperty("Condensed as boolean", GetCondensed, SetCondensed),
    ComputedProperty("Extended as boolean", GetExtended, SetExtended),
    ComputedProperty("Reference as integer", GetRefcon, SetRefCon),
    ComputedProperty("LineFlushFactor as integer", GetLineFlushFactor, SetLineFlushFactor),

    MethodRecord("SetBooleanAttribute(value as boolean, AttributeTag as integer)",
                 rbatsuSetBooleanAttribute),
    MethodRecord("SetIntegerAttribute(value as Integer, AttributeTag as integer)",
                 rbatsuSetIntegerAttribute),
    MethodRecord("SetShortAttribute(value as Integer, AttributeTag as integer)",
                 rbatsuSetShortAttribute),
    MethodRecord("SetFixedAttribute(value as double, AttributeTag as integer)",
                 rbatsuSetFixedAttribute),
    MethodRecord("SetFractAttribute(value as double, AttributeTag as integer)",
                 rbatsuSetFractAttribute),
    MethodRecord("SetPtrAttribute(value as memoryblock, AttributeTag as integer)",
                 rbatsuSetPtrAttribute),

    MethodRecord("IsEmpty as boolean", StyleIsEmpty),
    MethodRecord("Clear", ClearStyle),
    MethodRecord("Create", rbATSUCreateStyle),
    MethodRecord("Copy as ATSUStyleVXN", CreateCopy),
    MethodRecord("CopyAttributes(destination as ATSUStyleVXN)", CopyAttributes),
    MethodRecord("CompareStyles(other as ATSUStyleVXN) as integer", CompareStyles),
    MethodRecord("OverwriteAttributes(destination as ATSUStyleVXN)", OverwriteAttributes),
    MethodRecord("UnderwriteAttributes(destination as ATSUStyleVXN)", UnderwriteAttributes),

    // Added after the published members, which keep their records.
    MethodRecord("SetVariation(axis as string, value as double)", SetVariation),
    MethodRecord("Variation(axis as string) as double", Variation),
    MethodRecord("ClearVariation(axis as string)", ClearVariation),
    MethodRecord("ClearVariations", ClearVariations),
    MethodRecord("SetFeature(featureType as integer, selector as integer)", SetFeature),
    MethodRecord("HasFeature(featureType as integer, selector as integer) as boolean", HasFeature),
    MethodRecord("ClearFeature(featureType as integer, selector as integer)", ClearFeature),
    MethodRecord("ClearFeatures", ClearFeatures),
};

static_assert(CountOf(ATSUStyleProperties) == 3, "three direct properties");
// The sum is 2 outline methods, 20 computed properties, 6 setters by tag and 8 members for whole
// styles, which makes 36, then 4 for variations and 4 for features. Adding or dropping a record
// stops the build until this number follows.
static_assert(CountOf(ATSUStyleMethods) == 44,
              "36 published methods, 20 of them computed properties, and 8 for font settings");

REALclassDefinition MakeStyleClass() {
  REALclassDefinition definition = REALPlainClass("ATSUStyleVXN", sizeof(StyleBlock));
  // The constructor does nothing and relies on a zero-filled block; the destructor disposes of the
  // style only if Release is set.
  definition.constructor = ATSUStyleConstructor;
  definition.destructor = ATSUStyleDestructor;
  SetProperties(definition, ATSUStyleProperties);
  SetMethods(definition, ATSUStyleMethods);
  return definition;
}

}  // namespace

// Initialised after the tables, since globals in one file are set up from top to bottom. The order
// across files is not fixed, so no global initialiser elsewhere may count on this object.
REALclassDefinition ATSUStyleClass = MakeStyleClass();
