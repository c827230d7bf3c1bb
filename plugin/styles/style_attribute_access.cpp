// One style attribute at a time.
#include "styles/one_tag_value.h"
#include "styles/tag_access.h"

namespace {

// The tag, size and value pointer live in this frame until ATSUSetAttributes returns. The size
// follows the deduced type, so callers must pass the value in exactly the type the attribute has.
template <typename Value>
OSStatus SetOneAttribute(ATSUStyle style, ATSUAttributeTag tag, Value value) {
  OneTagValue<Value> one(tag, value);
  return ATSUSetAttributes(style, 1, one.tags, one.sizes, one.values);
}

}  // namespace

// The setters take their sizes from sizeof, so a build with other widths would compile and send
// wrong sizes. This stops it, for example where pointers have 8 bytes. RGBColor is three 16-bit
// channels, 6 bytes with no padding.
static_assert(sizeof(Boolean) == 1 && sizeof(SInt16) == 2 && sizeof(Fixed) == 4 &&
                  sizeof(Fract) == 4 && sizeof(void*) == 4 && sizeof(RGBColor) == 6,
              "the widths ATSUI is given");

OSStatus atsuSetBooleanAttribute(ATSUStyle style, Boolean value, ATSUAttributeTag tag) {
  return SetOneAttribute(style, tag, value);
}

OSStatus atsuSetShortAttribute(ATSUStyle style, SInt16 value, ATSUAttributeTag tag) {
  return SetOneAttribute(style, tag, value);
}

OSStatus atsuSetIntAttribute(ATSUStyle style, SInt32 value, ATSUAttributeTag tag) {
  return SetOneAttribute(style, tag, value);
}

OSStatus atsuSetFixedAttribute(ATSUStyle style, Fixed value, ATSUAttributeTag tag) {
  return SetOneAttribute(style, tag, value);
}

OSStatus atsuSetFractAttribute(ATSUStyle style, Fract value, ATSUAttributeTag tag) {
  return SetOneAttribute(style, tag, value);
}

// Stores the address, so what it points to has to stay valid for as long as ATSUI may use it
// through the style.
OSStatus atsuSetPtrAttribute(ATSUStyle style, void* pointer, ATSUAttributeTag tag) {
  return SetOneAttribute(style, tag, pointer);
}

OSStatus atsuSetColor(ATSUStyle style, RGBColor color) {
  return SetOneAttribute(style, kATSUColorTag, color);
}

// An attribute never set gives noErr with the default in the buffer, while other errors come back
// unchanged. The buffer must hold expectedSize bytes.
OSStatus atsuGetOneAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount expectedSize,
                             void* buffer) {
  return CountUnsetAsRead(ATSUGetAttribute(style, tag, expectedSize, buffer, nullptr));
}
