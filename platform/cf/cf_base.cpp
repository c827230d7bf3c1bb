// Reference counting and the allocators of the C interface.
#include <CoreFoundation/CFBase.h>

#include "cf/cf_object.h"

// Allocators are accepted and never called (see CFBase.h); the system default
// allocator only needs an address of its own.
struct __CFAllocator {
  int unused;
};

namespace {
const __CFAllocator systemDefaultAllocator{0};
}

extern "C" {

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFAllocatorRef kCFAllocatorSystemDefault = &systemDefaultAllocator;

CFTypeRef CFRetain(CFTypeRef cf) {
  return platform::cf::retain(cf) ? cf : nullptr;
}

void CFRelease(CFTypeRef cf) {
  platform::cf::release(cf);
}

CFIndex CFGetRetainCount(CFTypeRef cf) {
  return platform::cf::retainCount(cf);
}

CFTypeID CFGetTypeID(CFTypeRef cf) {
  const platform::cf::Object* object = platform::cf::find(cf);
  return object == nullptr ? 0 : object->typeID();
}

}  // extern "C"
