// One layout or line control at a time.
#include "styles/one_tag_value.h"
#include "styles/tag_access.h"

namespace {

// The width ATSUI is told comes from sizeof(Value), and Value is deduced from the argument, so the
// parameter type of each setter below decides it: an SInt16 is sent as 2 bytes, a Fixed as 4. An
// argument widened on the way here would be sent with the wrong size.
template <typename Value>
OSStatus SetOneLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, Value value) {
  OneTagValue<Value> one(tag, value);
  return ATSUSetLayoutControls(layout, 1, one.tags, one.sizes, one.values);
}

// The same one-element call for a single line: lineStart names the line by the offset of its first
// character, and the layout's own value for the tag is left as it was.
template <typename Value>
OSStatus SetOneLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart,
                           ATSUAttributeTag tag, Value value) {
  OneTagValue<Value> one(tag, value);
  return ATSUSetLineControls(layout, lineStart, 1, one.tags, one.sizes, one.values);
}

}  // namespace

OSStatus atsuSetBooleanLayoutControl(ATSUTextLayout layout, Boolean value, ATSUAttributeTag tag) {
  return SetOneLayoutControl(layout, tag, value);
}

OSStatus atsuSetShortLayoutControl(ATSUTextLayout layout, SInt16 value, ATSUAttributeTag tag) {
  return SetOneLayoutControl(layout, tag, value);
}

// Fixed and Fract are both 32-bit integers to the compiler, so it cannot catch one passed for the
// other. They differ in scale: 1.0 is 0x00010000 as a Fixed and 0x40000000 as a Fract.
OSStatus atsuSetFixedLayoutControl(ATSUTextLayout layout, Fixed value, ATSUAttributeTag tag) {
  return SetOneLayoutControl(layout, tag, value);
}

OSStatus atsuSetFractLayoutControl(ATSUTextLayout layout, Fract value, ATSUAttributeTag tag) {
  return SetOneLayoutControl(layout, tag, value);
}

// The control's value is the pointer itself, so the size sent is that of a pointer and not of what
// it points to.
OSStatus atsuSetPtrLayoutControl(ATSUTextLayout layout, void* pointer, ATSUAttributeTag tag) {
  return SetOneLayoutControl(layout, tag, pointer);
}

OSStatus atsuSetFixedLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed value,
                                 ATSUAttributeTag tag) {
  return SetOneLineControl(layout, lineStart, tag, value);
}

OSStatus atsuSetFractLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fract value,
                                 ATSUAttributeTag tag) {
  return SetOneLineControl(layout, lineStart, tag, value);
}

// The buffer must have room for expectedSize bytes. The null last argument means the width ATSUI
// reports is not passed on to the caller.
OSStatus atsuGetOneLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag,
                                 ByteCount expectedSize, void* buffer) {
  return CountUnsetAsRead(ATSUGetLayoutControl(layout, tag, expectedSize, buffer, nullptr));
}

OSStatus atsuGetOneLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart,
                               ATSUAttributeTag tag, ByteCount expectedSize, void* buffer) {
  // The raw status is kept here because kATSUNotSetErr decides whether the layout is asked;
  // passing it through CountUnsetAsRead at this point would hide that case.
  OSStatus status = ATSUGetLineControl(layout, lineStart, tag, expectedSize, buffer, nullptr);
  // A line without a value of its own follows the layout.
  if (status == kATSUNotSetErr) {
    // This read replaces what the first one left in the buffer. With neither line nor layout set,
    // the status is kATSUNotSetErr again and the caller gets noErr with the default.
    status = ATSUGetLayoutControl(layout, tag, expectedSize, buffer, nullptr);
  }
  return CountUnsetAsRead(status);
}
