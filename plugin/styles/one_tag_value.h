// The three one-element arrays (tag, width, value pointer) that ATSUI's
// setters take, with the value itself, all in the caller's frame.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

template <typename Value>
struct OneTagValue {
  OneTagValue(ATSUAttributeTag tag, Value value)
      : local(value), tags{tag}, sizes{sizeof(Value)}, values{&local} {}
  OneTagValue(const OneTagValue&) = delete;  // values points at local
  OneTagValue& operator=(const OneTagValue&) = delete;

  Value local;
  ATSUAttributeTag tags[1];
  ByteCount sizes[1];
  ATSUAttributeValuePtr values[1];
};

// A read of a tag never set is a success: ATSUI has written the default.
inline OSStatus CountUnsetAsRead(OSStatus status) {
  return status == kATSUNotSetErr ? noErr : status;
}
