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
  TextLayoutBlock* layout = BeginLayoutCall(instance);
  Raw buffer{};
  if (layout->Handle == 0) return buffer;
  layout->Lasterror = atsuGetOneLayoutControl(LayoutHandle(layout), tag, sizeof(Raw), &buffer);
  return buffer;
}

// The layout of an object that has one, with Lasterror reset; null otherwise.
ATSUTextLayout LayoutToSet(REALobject instance) {
  TextLayoutBlock* layout = BeginLayoutCall(instance);
  return layout->Handle != 0 ? LayoutHandle(layout) : nullptr;
}

void StoreStatus(REALobject instance, OSStatus status) {
  LayoutData(instance)->Lasterror = status;
}

double ReadFract(REALobject instance, ATSUAttributeTag tag) {
  return Fract2Double(ReadLayoutControl<Fract>(instance, tag));
}

double ReadFixed(REALobject instance, ATSUAttributeTag tag) {
  return Fixed2Double(ReadLayoutControl<Fixed>(instance, tag));
}

void WriteFract(REALobject instance, ATSUAttributeTag tag, double value) {
  if (ATSUTextLayout layout = LayoutToSet(instance)) {
    StoreStatus(instance, atsuSetFractLayoutControl(layout, Double2Fract(value), tag));
  }
}

void WriteFixed(REALobject instance, ATSUAttributeTag tag, double value) {
  if (ATSUTextLayout layout = LayoutToSet(instance)) {
    StoreStatus(instance, atsuSetFixedLayoutControl(layout, Double2Fixed(value), tag));
  }
}

}  // namespace

double rbatsuGetLayoutFlushFactor(REALobject instance) {
  return ReadFract(instance, kATSULineFlushFactorTag);
}

void rbatsuSetLayoutFlushFactor(REALobject instance, double value) {
  WriteFract(instance, kATSULineFlushFactorTag, value);
}

double rbatsuGetLayoutJustFactor(REALobject instance) {
  return ReadFract(instance, kATSULineJustificationFactorTag);
}

void rbatsuSetLayoutJustFactor(REALobject instance, double value) {
  WriteFract(instance, kATSULineJustificationFactorTag, value);
}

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

double rbatsuGetLayoutAscent(REALobject instance) {
  return ReadFixed(instance, kATSULineAscentTag);
}

void rbatsuSetLayoutAscent(REALobject instance, double value) {
  WriteFixed(instance, kATSULineAscentTag, value);
}

double rbatsuGetLayoutDescent(REALobject instance) {
  return ReadFixed(instance, kATSULineDescentTag);
}

void rbatsuSetLayoutDescent(REALobject instance, double value) {
  WriteFixed(instance, kATSULineDescentTag, value);
}

double rbatsuGetLayoutRotation(REALobject instance) {
  return ReadFixed(instance, kATSULineRotationTag);
}

void rbatsuSetLayoutRotation(REALobject instance, double value) {
  WriteFixed(instance, kATSULineRotationTag, value);
}

}  // namespace layout_members
