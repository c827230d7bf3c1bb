// ATSUTextLayoutVXN's line controls as properties with the line's offset as
// parameter. A line without a value of its own reads the layout's; any failed
// read answers 0.0.
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/tag_access.h"
#include "styles/value_conversions.h"

namespace layout_members {
namespace {

enum class LineValueKind { Fixed, Fract };

double ReadLine(REALobject instance, int32_t offset, ATSUAttributeTag tag, LineValueKind kind) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  // Without a layout no ATSUI call is made, and Lasterror keeps what BeginCall put there.
  if (layout->Handle == 0) return 0.0;
  // Four bytes hold either kind, so one buffer and one size serve all six properties.
  SInt32 buffer = 0;
  layout->Lasterror =
      atsuGetOneLineControl(LayoutHandle(layout), Unsigned(offset), tag, sizeof buffer, &buffer);
  if (layout->Lasterror != noErr) return 0.0;
  return kind == LineValueKind::Fixed ? Fixed2Double(buffer) : Fract2Double(buffer);
}

void WriteLine(REALobject instance, int32_t offset, ATSUAttributeTag tag, LineValueKind kind,
               double value) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  if (layout->Handle == 0) return;
  // The conversion and the setter are chosen together, as a value scaled for one kind would be
  // misread by the other.
  layout->Lasterror = kind == LineValueKind::Fixed
                          ? atsuSetFixedLineControl(LayoutHandle(layout), Unsigned(offset),
                                                    Double2Fixed(value), tag)
                          : atsuSetFractLineControl(LayoutHandle(layout), Unsigned(offset),
                                                    Double2Fract(value), tag);
}

}  // namespace

// Makes a getter and a setter from one row: LineWidth becomes rbatsuGetLineWidth and
// rbatsuSetLineWidth. These names must match text_layout_members.h and the class's method table.
// kind is written as a bare enumerator, since the macro puts LineValueKind:: before it.
#define LINE_CONTROL_PROPERTY(name, tag, kind)                              \
  double rbatsuGet##name(REALobject instance, int32_t offset) {             \
    return ReadLine(instance, offset, tag, LineValueKind::kind);            \
  }                                                                         \
  void rbatsuSet##name(REALobject instance, int32_t offset, double value) { \
    WriteLine(instance, offset, tag, LineValueKind::kind, value);           \
  }

// The flush and justification factors are fractions and use Fract; the lengths and the rotation
// need the wider range of Fixed.
LINE_CONTROL_PROPERTY(LineWidth, kATSULineWidthTag, Fixed)
LINE_CONTROL_PROPERTY(LineAscent, kATSULineAscentTag, Fixed)
LINE_CONTROL_PROPERTY(LineDescent, kATSULineDescentTag, Fixed)
LINE_CONTROL_PROPERTY(LineFlushFactor, kATSULineFlushFactorTag, Fract)
LINE_CONTROL_PROPERTY(LineJustFactor, kATSULineJustificationFactorTag, Fract)
LINE_CONTROL_PROPERTY(LineRotation, kATSULineRotationTag, Fixed)
#undef LINE_CONTROL_PROPERTY

}  // namespace layout_members
