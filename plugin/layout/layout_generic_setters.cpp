// ATSUTextLayoutVXN's setters of any layout control by tag. No tag is refused
// and the Handle is not tested: ATSUI decides, and its status lands in
// Lasterror.
#include "bridge/host_services.h"
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/tag_access.h"
#include "styles/value_conversions.h"

namespace layout_members {
void rbatsuSetBooleanLayoutControl(REALobject instance, uint8_t value, int32_t tag) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = atsuSetBooleanLayoutControl(LayoutHandle(layout), value, HostTag(tag));
}

void rbatsuSetShortLayoutControl(REALobject instance, int32_t value, int32_t tag) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  const SInt16 low = LowShort(value);
  layout->Lasterror = atsuSetShortLayoutControl(LayoutHandle(layout), low, HostTag(tag));
}

void rbatsuSetFixedLayoutControl(REALobject instance, double value, int32_t tag) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror =
      atsuSetFixedLayoutControl(LayoutHandle(layout), Double2Fixed(value), HostTag(tag));
}

void rbatsuSetFractLayoutControl(REALobject instance, double value, int32_t tag) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror =
      atsuSetFractLayoutControl(LayoutHandle(layout), Double2Fract(value), HostTag(tag));
}

// The control's value is the address of the block's data; the layout keeps no
// reference to the block.
void rbatsuSetPtrLayoutControl(REALobject instance, REALmemoryBlock value, int32_t tag) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  void* data = value != nullptr ? REALMemoryBlockGetPtr(value) : nullptr;
  if (data == nullptr) return;
  layout->Lasterror = atsuSetPtrLayoutControl(LayoutHandle(layout), data, HostTag(tag));
}

}  // namespace layout_members
