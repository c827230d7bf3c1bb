// ATSFontGlyphVXN: one laid-out glyph with its position and metrics, fixed
// once GlyphInfo has filled it. Booleans and integers are read by the host in
// the block; each float has a getter of its own.
#include <cstddef>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "layout/glyph_objects.h"

namespace {

// The block is looked up through the class definition made at the end of this file, so the getters
// below work on whichever glyph object the host passes in.
GlyphBlock* Glyph(REALobject instance) {
  return REALGetClassData<GlyphBlock>(instance, ATSUFontGlyphClass);
}

// Each use defines one function that returns one field; the field is fixed at compile time, so the
// second parameter stays unnamed and is ignored. GLYPH_FLOAT_GETTER(GetidealX, IdealX), for one,
// yields a GetidealX that returns Glyph(instance)->IdealX.
#define GLYPH_FLOAT_GETTER(getter, field)      \
  float getter(REALobject instance, int32_t) { \
    return Glyph(instance)->field;             \
  }

// None of these getters tests IdealValues or ScreenValues. CopyIdeal and CopyScreen set those
// flags together with the metrics, so a caller needs the flag to tell a measured zero from a
// metric that was not filled in. DeltaY and IdealX come from CopyGlyph instead and are set with or
// without a style.
GLYPH_FLOAT_GETTER(GetIdealAdvanceX, IdealAdvanceX)
GLYPH_FLOAT_GETTER(GetIdealAdvanceY, IdealAdvanceY)
GLYPH_FLOAT_GETTER(GetIdealSideBearingX, IdealSideBearingX)
GLYPH_FLOAT_GETTER(GetIdealSideBearingY, IdealSideBearingY)
GLYPH_FLOAT_GETTER(GetIdealOtherSideBearingX, IdealOtherSideBearingX)
GLYPH_FLOAT_GETTER(GetIdealOtherSideBearingY, IdealOtherSideBearingY)
GLYPH_FLOAT_GETTER(GetScreenDeviceAdvanceX, ScreenDeviceAdvanceX)
GLYPH_FLOAT_GETTER(GetScreenDeviceAdvanceY, ScreenDeviceAdvanceY)
GLYPH_FLOAT_GETTER(GetScreenTopLeftX, ScreenTopLeftX)
GLYPH_FLOAT_GETTER(GetScreenTopLeftY, ScreenTopLeftY)
GLYPH_FLOAT_GETTER(GetScreenSideBearingX, ScreenSideBearingX)
GLYPH_FLOAT_GETTER(GetScreenSideBearingY, ScreenSideBearingY)
GLYPH_FLOAT_GETTER(GetScreenOtherSideBearingX, ScreenOtherSideBearingX)
GLYPH_FLOAT_GETTER(GetScreenOtherSideBearingY, ScreenOtherSideBearingY)
GLYPH_FLOAT_GETTER(GetdeltaY, DeltaY)
GLYPH_FLOAT_GETTER(GetidealX, IdealX)
#undef GLYPH_FLOAT_GETTER

REALproperty ATSUFontGlyphProperties[] = {
    ReadOnlyDirectProperty("IdealValues", "boolean", offsetof(GlyphBlock, IdealValues)),
    ReadOnlyDirectProperty("ScreenValues", "boolean", offsetof(GlyphBlock, ScreenValues)),
    GetterProperty("IdealAdvanceX", "single", GetIdealAdvanceX),
    GetterProperty("IdealAdvanceY", "single", GetIdealAdvanceY),
    GetterProperty("IdealSideBearingX", "single", GetIdealSideBearingX),
    GetterProperty("IdealSideBearingY", "single", GetIdealSideBearingY),
    GetterProperty("IdealOtherSideBearingX", "single", GetIdealOtherSideBearingX),
    GetterProperty("IdealOtherSideBearingY", "single", GetIdealOtherSideBearingY),
    GetterProperty("ScreenDeviceAdvanceX", "single", GetScreenDeviceAdvanceX),
    GetterProperty("ScreenDeviceAdvanceY", "single", GetScreenDeviceAdvanceY),
    GetterProperty("ScreenTopLeftX", "single", GetScreenTopLeftX),
    GetterProperty("ScreenTopLeftY", "single", GetScreenTopLeftY),
    ReadOnlyDirectProperty("ScreenHeight", "integer", offsetof(GlyphBlock, ScreenHeight)),
    ReadOnlyDirectProperty("ScreenWidth", "integer", offsetof(GlyphBlock, ScreenWidth)),
    GetterProperty("ScreenSideBearingX", "single", GetScreenSideBearingX),
    GetterProperty("ScreenSideBearingY", "single", GetScreenSideBearingY),
    GetterProperty("ScreenOtherSideBearingX", "single", GetScreenOtherSideBearingX),
    GetterProperty("ScreenOtherSideBearingY", "single", GetScreenOtherSideBearingY),
    GetterProperty("DeltaY", "single", GetdeltaY),
    GetterProperty("IdealX", "single", GetidealX),
    ReadOnlyDirectProperty("ScreenX", "integer", offsetof(GlyphBlock, ScreenX)),
    ReadOnlyDirectProperty("CaretX", "integer", offsetof(GlyphBlock, CaretX)),
    ReadOnlyDirectProperty("CharIndex", "integer", offsetof(GlyphBlock, CharIndex)),
    ReadOnlyDirectProperty("GlyphID", "integer", offsetof(GlyphBlock, GlyphID)),
    ReadOnlyDirectProperty("LayoutFlags", "integer", offsetof(GlyphBlock, LayoutFlags)),
};
// 16 getter entries and 9 direct ones, matching the 25 fields of GlyphBlock; a new field needs its
// entry above and a new count here.
static_assert(CountOf(ATSUFontGlyphProperties) == 25, "25 read-only properties");

// The class name must stay the same as the string GatherGlyphs passes to REALnewInstance, and the
// size must cover the whole GlyphBlock that it then writes. No destructor is set, because the
// block holds only numbers and flags.
REALclassDefinition MakeGlyphClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontGlyphVXN", sizeof(GlyphBlock));
  SetProperties(definition, ATSUFontGlyphProperties);
  return definition;
}

}  // namespace

// Stands outside the unnamed namespace to have external linkage. Being defined after the property
// table, it is initialised later than the table it refers to.
REALclassDefinition ATSUFontGlyphClass = MakeGlyphClass();
