// ATSUStyleVXN: an ATSUI style, its attributes as properties, generic setters
// by tag, glyph outlines, and copying, merging and comparing styles. The
// tables are the index of the class; the members live in the files named in
// style_members.h.
#include <cstddef>

#include "bridge/class_table.h"
#include "styles/style_block.h"
#include "styles/style_members.h"

namespace {

using namespace style_members;

template <typename Function>
REALproc Proc(Function function) {
  return reinterpret_cast<REALproc>(function);
}

REALproperty DirectField(const char* name, const char* type, size_t offset) {
  return {
      nullptr, name, type,   0, kREALDirectAccess, kREALDirectAccess, static_cast<int32_t>(offset),
      0,       0,    nullptr};
}

template <typename Function>
REALmethodDefinition Method(const char* declaration, Function function) {
  return {Proc(function), nullptr, declaration, 0};
}

// A property computed by a getter (object) and a setter (object, value).
template <typename Getter, typename Setter>
REALmethodDefinition ComputedProperty(const char* declaration, Getter getter, Setter setter) {
  return {Proc(getter), Proc(setter), declaration, 0};
}

REALproperty ATSUStyleProperties[] = {
    DirectField("Handle", "Integer", offsetof(StyleBlock, Handle)),
    DirectField("Lasterror", "Integer", offsetof(StyleBlock, Lasterror)),
    DirectField("Release", "Boolean", offsetof(StyleBlock, Release)),
};

REALmethodDefinition ATSUStyleMethods[] = {
    Method("GlyphGetQuadraticPaths(pathEvents as ATSPathEventsVXN, glyphID as integer) as integer",
           rbATSUGlyphGetQuadraticPaths),
    Method("GlyphGetCubicPaths(pathEvents as ATSPathEventsVXN, glyphID as integer) as integer",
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

    Method("SetBooleanAttribute(value as boolean, AttributeTag as integer)",
           rbatsuSetBooleanAttribute),
    Method("SetIntegerAttribute(value as Integer, AttributeTag as integer)",
           rbatsuSetIntegerAttribute),
    Method("SetShortAttribute(value as Integer, AttributeTag as integer)", rbatsuSetShortAttribute),
    Method("SetFixedAttribute(value as double, AttributeTag as integer)", rbatsuSetFixedAttribute),
    Method("SetFractAttribute(value as double, AttributeTag as integer)", rbatsuSetFractAttribute),
    Method("SetPtrAttribute(value as memoryblock, AttributeTag as integer)", rbatsuSetPtrAttribute),

    Method("IsEmpty as boolean", StyleIsEmpty),
    Method("Clear", ClearStyle),
    Method("Create", rbATSUCreateStyle),
    Method("Copy as ATSUStyleVXN", CreateCopy),
    Method("CopyAttributes(destination as ATSUStyleVXN)", CopyAttributes),
    Method("CompareStyles(other as ATSUStyleVXN) as integer", CompareStyles),
    Method("OverwriteAttributes(destination as ATSUStyleVXN)", OverwriteAttributes),
    Method("UnderwriteAttributes(destination as ATSUStyleVXN)", UnderwriteAttributes),
};

template <typename Record, size_t N>
constexpr int32_t CountOf(Record (&)[N]) {
  return static_cast<int32_t>(N);
}

static_assert(CountOf(ATSUStyleProperties) == 3, "three direct properties");
static_assert(CountOf(ATSUStyleMethods) == 36, "36 methods, 20 of them computed properties");

}  // namespace

REALclassDefinition ATSUStyleClass = {
    kREALClassVersion,
    "ATSUStyleVXN",
    nullptr,  // no superclass
    sizeof(StyleBlock),
    0,
    ATSUStyleConstructor,
    ATSUStyleDestructor,
    ATSUStyleProperties,
    CountOf(ATSUStyleProperties),
    ATSUStyleMethods,
    CountOf(ATSUStyleMethods),
    nullptr,  // events
    0,
    nullptr,  // event instances
    0,
    nullptr,  // interfaces
    nullptr,  // bindings
    0,
    nullptr,  // constants
    0,
    0,        // flags
    nullptr,  // shared properties
    0,
    nullptr,  // shared methods
    0,
};
