// ATSUTextLayoutVXN: an ATSUI text layout over the program's text, its
// controls and tabs, drawing, measuring, line breaking and glyph information.
// The tables are the index of the class; text_layout_members.h declares the
// members.
#include <cstddef>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"

namespace {

using namespace layout_members;

// Text is read-only because the block keeps the string together with the view whose buffer ATSUI
// reads; assigning the string alone would part the two. The first three entries take no offset,
// which fits a block that starts with the same fields as WrapperBlock.
REALproperty ATSUTextLayoutProperties[] = {
    HandleProperty(),
    LasterrorProperty(),
    ReleaseProperty(),
    ReadOnlyDirectProperty("Text", "String", offsetof(TextLayoutBlock, Text)),
};

// Each record pairs a declaration for the host with the function that carries it out. The function
// takes the object first and then the parameters in declared order: integer is int32_t, boolean is
// uint8_t, double is double, and a byref parameter is a pointer. So BreakLine, declared with an
// integer, a double and a boolean, lands in rbATSUBreakLine(instance, int32_t, double, uint8_t). A
// property with a parameter passes it to both accessors, and the setter gets the value last. The
// text of a declaration is not compared with the C++ signature, so change both together.
REALmethodDefinition ATSUTextLayoutMethods[] = {
    MethodRecord("SetHighlightingMethod(HighlightMethod as integer, red as double, green as "
                 "double, blue as double, alpha as double)",
                 SetHighlightingMethod),
    MethodRecord("GetTabs(iMaxTabCount as integer = 100) as ATSUTabVXN()", rbATSUGetTabArray),
    MethodRecord("SetTabs(tabs() as ATSUTabVXN)", rbATSUSetTabArray),

    ComputedProperty("FlushFactor as double", rbatsuGetLayoutFlushFactor,
                     rbatsuSetLayoutFlushFactor),
    ComputedProperty("JustFactor as double", rbatsuGetLayoutJustFactor, rbatsuSetLayoutJustFactor),
    ComputedProperty("Language as integer", rbatsuGetLayoutLanguage, rbatsuSetLayoutLanguage),
    ComputedProperty("LineDirection as boolean", rbatsuGetLayoutLineDirection,
                     rbatsuSetLayoutLineDirection),
    ComputedProperty("LineWidth(offset as integer) as double", rbatsuGetLineWidth,
                     rbatsuSetLineWidth),
    ComputedProperty("LineAscent(offset as integer) as double", rbatsuGetLineAscent,
                     rbatsuSetLineAscent),
    ComputedProperty("LineDescent(offset as integer) as double", rbatsuGetLineDescent,
                     rbatsuSetLineDescent),
    ComputedProperty("LineFlushFactor(offset as integer) as double", rbatsuGetLineFlushFactor,
                     rbatsuSetLineFlushFactor),
    ComputedProperty("LineJustFactor(offset as integer) as double", rbatsuGetLineJustFactor,
                     rbatsuSetLineJustFactor),
    ComputedProperty("LineRotation(offset as integer) as double", rbatsuGetLineRotation,
                     rbatsuSetLineRotation),

    MethodRecord("SetBooleanLayoutControl(value as boolean, AttributeTag as integer)",
                 rbatsuSetBooleanLayoutControl),
    MethodRecord("SetShortLayoutControl(value as integer, AttributeTag as integer)",
                 rbatsuSetShortLayoutControl),
    MethodRecord("SetFixedLayoutControl(value as double, AttributeTag as integer)",
                 rbatsuSetFixedLayoutControl),
    MethodRecord("SetFractLayoutControl(value as double, AttributeTag as integer)",
                 rbatsuSetFractLayoutControl),
    MethodRecord("SetPtrLayoutControl(value as memoryblock, AttributeTag as integer)",
                 rbatsuSetPtrLayoutControl),

    MethodRecord("TextLength as Integer", TextLength),
    MethodRecord("TextTotalLength as Integer", TextTotalLength),
    MethodRecord("TextOffset as Integer", TextOffset),
    ComputedProperty("Reference as Integer", GetRefcon, SetRefCon),
    ComputedProperty("Ascent as double", rbatsuGetLayoutAscent, rbatsuSetLayoutAscent),
    ComputedProperty("Descent as double", rbatsuGetLayoutDescent, rbatsuSetLayoutDescent),
    ComputedProperty("Rotation as double", rbatsuGetLayoutRotation, rbatsuSetLayoutRotation),

    MethodRecord("MeasureTextImage(iLineOffset as integer, iLineLength as integer, iLocationX as "
                 "double, iLocationY as double, byref left as integer, byref top as integer, "
                 "byref width as integer, byref height as integer) as boolean",
                 rbATSUMeasureTextImage),
    MethodRecord("HighlightText(iTextBasePointX as double, iTextBasePointY as double, "
                 "iHighlightStart as integer, iHighlightLength as integer)",
                 HighlightText),
    MethodRecord("UnhighlightText(iTextBasePointX as double, iTextBasePointY as double, "
                 "iHighlightStart as integer, iHighlightLength as integer)",
                 UnhighlightText),
    MethodRecord("SetCGContext(CGContextHandle as integer)", rbSetCGContext),
    MethodRecord("BreakLine(iLineStart as integer, iLineWidth as double, iUseAsSoftLineBreak as "
                 "boolean) as integer",
                 rbATSUBreakLine),
    MethodRecord("GetSoftLineBreaks(iRangeStart as integer, iRangeLength as integer) as "
                 "memoryblock",
                 rbATSUGetSoftLineBreaks),
    MethodRecord("ClearSoftLineBreaks(iRangeStart as integer, iRangeLength as integer)",
                 rbATSUClearSoftLineBreaks),
    MethodRecord("SetSoftLineBreak(iLineBreak as integer)", rbATSUSetSoftLineBreak),
    MethodRecord("DrawText(iLineOffset as integer, iLineLength as integer, iLocationX as double, "
                 "iLocationY as double)",
                 rbATSUDrawText),
    MethodRecord("SetRunStyle(style as ATSUStyleVXN,iRunStart as integer, iRunLength as integer)",
                 rbATSUSetRunStyle),
    MethodRecord("Idle", rbATSUIdle),
    MethodRecord("ClearLayoutCache(iLineStart as integer)", rbATSUClearLayoutCache),
    MethodRecord("Copy(dest as ATSUTextLayoutVXN)", CreateCopy),
    MethodRecord("Create", CreateTextLayout),
    MethodRecord("CopyLayoutControls(destination as ATSUTextLayoutVXN)", rbATSUCopyLayoutControls),
    ComputedProperty("TransientFontMatching as boolean", rbGetTransientFontMatching,
                     rbSetTransientFontMatching),
    MethodRecord("CreateTextLayoutWithText(text as string, iTextOffset as integer, iTextLength as "
                 "integer, iTextTotalLength as integer, iNumberOfRuns as integer, iRunLengths as "
                 "memoryblock, iStyles as memoryblock)",
                 CreateTextLayoutWithText),
    MethodRecord("SetTextPointerLocation(text as string, iTextOffset as integer, iTextLength as "
                 "integer, iTextTotalLength as integer)",
                 SetTextPointerLocation),
    MethodRecord("MeasureText(iTextOffset as integer, iTextLength as integer, byref oTextBefore "
                 "as double, byref oTextAfter as double, byref oAscent as double, byref oDescent "
                 "as double)",
                 rbMeasureText),
    MethodRecord("GlyphInfo(iTextOffset as integer, iTextLength as integer, style as ATSUStyleVXN, "
                 "iForcingAntiAlias as boolean, iAntiAliasSwitch as boolean) as "
                 "ATSFontGlyphListVXN",
                 FontGlyphs),
};

// Stops the build when an entry is added or dropped without this count being changed too.
static_assert(CountOf(ATSUTextLayoutProperties) == 4, "four direct properties");
// Only the total is tested. The 15 in the message has to be kept right by hand when a
// ComputedProperty entry comes or goes; each such entry counts once, though it holds a getter and
// a setter.
static_assert(CountOf(ATSUTextLayoutMethods) == 45, "45 methods, 15 of them computed properties");

// The value of a constant is part of its declaration string, and the two numbers after it are 0 in
// both rows. Programs can pass these as the HighlightMethod argument of SetHighlightingMethod.
REALconstant ATSUTextLayoutConstants[] = {
    {"kInvertHighlighting = 0", 0, 0},
    {"kRedrawHighlighting = 1", 0, 0},
};
// The strings above cannot refer to ATSUI's enumerators, so the numbers are written out a second
// time. This check ties the two together at compile time.
static_assert(kInvertHighlighting == 0 && kRedrawHighlighting == 1,
              "the constants are ATSUI's highlighting methods");

// Fills in the definition step by step: name and block size, then the lifetime hooks, then the
// three tables. The tables stand at namespace scope and so exist for as long as the program can
// use the class.
REALclassDefinition MakeTextLayoutClass() {
  // The size tells the host how much instance data an object needs. It is taken from the struct,
  // so a new field is counted here by itself, though the assertions in text_layout_block.h fix the
  // size at 20 bytes and must be changed with it.
  REALclassDefinition definition = REALPlainClass("ATSUTextLayoutVXN", sizeof(TextLayoutBlock));
  // The constructor and destructor belong together. Unlike the tab block, which holds two plain
  // integers, this block holds a layout handle, a locked string and a text view, so it needs code
  // at both ends of an object's life.
  definition.constructor = ATSUTextLayoutConstructor;
  definition.destructor = ATSUTextLayoutDestructor;
  // The Set helpers are given the tables themselves, not a separate count, so a table can grow
  // without a change here.
  SetProperties(definition, ATSUTextLayoutProperties);
  SetMethods(definition, ATSUTextLayoutMethods);
  SetConstants(definition, ATSUTextLayoutConstants);
  return definition;
}

}  // namespace

// LayoutData passes this object to REALGetClassData to find an instance's block, so the members
// that call LayoutData depend on it. It has to follow the tables above, because objects in one
// source file are initialised in order of definition and MakeTextLayoutClass reads them.
REALclassDefinition ATSUTextLayoutClass = MakeTextLayoutClass();
