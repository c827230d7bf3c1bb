// ATSUTextLayoutVXN's layout controls as properties: flush and justification
// factors, language, line direction, ascent, descent and rotation. Without a
// layout a getter answers its failure value and a setter does nothing.
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/tag_access.h"
#include "styles/value_conversions.h"

namespace layout_members {
namespace {

// Reads one control of the width of Raw into a zeroed buffer. The buffer is
// the answer whatever the status: a read that wrote nothing gives zero.
template <typename Raw>
Raw ReadLayoutControl(REALobject instance, ATSUAttributeTag tag) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  Raw buffer{};
  if (layout->Handle == 0) return buffer;
  layout->Lasterror = atsuGetOneLayoutControl(LayoutHandle(layout), tag, sizeof(Raw), &buffer);
  return buffer;
}

// The layout of an object that has one, with Lasterror reset; null otherwise.
ATSUTextLayout LayoutToSet(REALobject instance) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  return layout->Handle != 0 ? LayoutHandle(layout) : nullptr;
}

void StoreStatus(REALobject instance, OSStatus status) {
  LayoutData(instance)->Lasterror = status;
}

enum class ControlValueKind { Fixed, Fract };

double ReadNumber(REALobject instance, ATSUAttributeTag tag, ControlValueKind kind) {
  return kind == ControlValueKind::Fixed ? Fixed2Double(ReadLayoutControl<Fixed>(instance, tag))
                                         : Fract2Double(ReadLayoutControl<Fract>(instance, tag));
}

void WriteNumber(REALobject instance, ATSUAttributeTag tag, ControlValueKind kind, double value) {
  ATSUTextLayout layout = LayoutToSet(instance);
  if (layout == nullptr) return;
  StoreStatus(instance, kind == ControlValueKind::Fixed
                            ? atsuSetFixedLayoutControl(layout, Double2Fixed(value), tag)
                            : atsuSetFractLayoutControl(layout, Double2Fract(value), tag));
}

}  // namespace

// The controls that are a number, as the host's double.
#define LAYOUT_CONTROL_PROPERTY(name, tag, kind)                  \
  double rbatsuGetLayout##name(REALobject instance) {             \
    return ReadNumber(instance, tag, ControlValueKind::kind);     \
  }                                                               \
  void rbatsuSetLayout##name(REALobject instance, double value) { \
    WriteNumber(instance, tag, ControlValueKind::kind, value);    \
  }

LAYOUT_CONTROL_PROPERTY(FlushFactor, kATSULineFlushFactorTag, Fract)
LAYOUT_CONTROL_PROPERTY(JustFactor, kATSULineJustificationFactorTag, Fract)
LAYOUT_CONTROL_PROPERTY(Ascent, kATSULineAscentTag, Fixed)
LAYOUT_CONTROL_PROPERTY(Descent, kATSULineDescentTag, Fixed)
LAYOUT_CONTROL_PROPERTY(Rotation, kATSULineRotationTag, Fixed)
#undef LAYOUT_CONTROL_PROPERTY

// The two exceptions: the language is a 16-bit code and the direction a
// boolean.

int32_t rbatsuGetLayoutLanguage(REALobject instance) {
  return ReadLayoutControl<SInt16>(instance, kATSULineLangRegionTag);
}

// The low 16 bits, whatever the sign.
void rbatsuSetLayoutLanguage(REALobject instance, int32_t value) {
  if (ATSUTextLayout layout = LayoutToSet(instance)) {
    const SInt16 low = LowShort(value);
    StoreStatus(instance, atsuSetShortLayoutControl(layout, low, kATSULineLangRegionTag));
  }
}

uint8_t rbatsuGetLayoutLineDirection(REALobject instance) {
  return ReadLayoutControl<Boolean>(instance, kATSULineDirectionTag) != 0 ? 1 : 0;
}

void rbatsuSetLayoutLineDirection(REALobject instance, uint8_t value) {
  if (ATSUTextLayout layout = LayoutToSet(instance)) {
    StoreStatus(instance, atsuSetBooleanLayoutControl(layout, value, kATSULineDirectionTag));
  }
}

}  // namespace layout_members
