// ATSUStyleVXN's setters under a tag of the program's choosing; the named
// properties use them with their fixed tags. No tag is refused here: ATSUI
// decides, and its status lands in Lasterror.
#include "bridge/host_services.h"
#include "styles/style_block.h"
#include "styles/style_members.h"
#include "styles/tag_access.h"
#include "styles/value_conversions.h"
#include "support/runtime_services.h"

namespace style_members {
void rbatsuSetBooleanAttribute(REALobject instance, uint8_t value, int32_t tag) {
  StyleBlock* style = BeginCall(StyleData(instance));
  const Boolean byte = value != 0 ? 1 : 0;
  style->Lasterror = atsuSetBooleanAttribute(StyleHandle(style), byte, HostTag(tag));
}

void rbatsuSetIntegerAttribute(REALobject instance, int32_t value, int32_t tag) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = atsuSetIntAttribute(StyleHandle(style), value, HostTag(tag));
}

void rbatsuSetShortAttribute(REALobject instance, int32_t value, int32_t tag) {
  StyleBlock* style = BeginCall(StyleData(instance));
  const SInt16 low = LowShort(value);
  style->Lasterror = atsuSetShortAttribute(StyleHandle(style), low, HostTag(tag));
}

void rbatsuSetFixedAttribute(REALobject instance, double value, int32_t tag) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = atsuSetFixedAttribute(StyleHandle(style), Double2Fixed(value), HostTag(tag));
}

void rbatsuSetFractAttribute(REALobject instance, double value, int32_t tag) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = atsuSetFractAttribute(StyleHandle(style), Double2Fract(value), HostTag(tag));
}

// The attribute's value is the address of the block's data, not its contents;
// the style keeps no reference to the block.
void rbatsuSetPtrAttribute(REALobject instance, REALmemoryBlock value, int32_t tag) {
  StyleBlock* style = BeginCall(StyleData(instance));
  void* data = value != nullptr ? REALMemoryBlockGetPtr(value) : nullptr;
  if (data == nullptr) {
    RaiseException("NilObjectException", "value memoryblock is nil", kCFStringEncodingASCII);
    return;
  }
  style->Lasterror = atsuSetPtrAttribute(StyleHandle(style), data, HostTag(tag));
}

}  // namespace style_members
