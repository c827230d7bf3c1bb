// Core Foundation base types: the polymorphic object reference, indices and
// ranges, allocators, and reference counting.
#pragma once

#include <MacTypes.h>

#if defined(__cplusplus)
#define CF_EXTERN_C_BEGIN extern "C" {
#define CF_EXTERN_C_END }
#else
#define CF_EXTERN_C_BEGIN
#define CF_EXTERN_C_END
#endif

CF_EXTERN_C_BEGIN

typedef const void* CFTypeRef;
typedef signed long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;

enum { kCFNotFound = -1 };

struct CFRange {
  CFIndex location;
  CFIndex length;
};
typedef struct CFRange CFRange;

static inline CFRange CFRangeMake(CFIndex location, CFIndex length) {
  CFRange range;
  range.location = location;
  range.length = length;
  return range;
}

typedef const struct __CFAllocator* CFAllocatorRef;
typedef const struct __CFString* CFStringRef;
typedef struct __CFString* CFMutableStringRef;

// Objects are created with the allocator given, or the default one for NULL.
// This platform allocates every object the same way, so the allocator is only
// accepted, never called.
extern const CFAllocatorRef kCFAllocatorDefault;  // NULL, as published
extern const CFAllocatorRef kCFAllocatorSystemDefault;

// Reference counting. Unlike the published functions, NULL and references that
// are not live objects are ignored (CFRetain then returns NULL) instead of
// crashing the process.
CFTypeRef CFRetain(CFTypeRef cf);
void CFRelease(CFTypeRef cf);
CFIndex CFGetRetainCount(CFTypeRef cf);  // 0 when not live; LONG_MAX for constants
CFTypeID CFGetTypeID(CFTypeRef cf);      // 0 for a reference that is not live

CF_EXTERN_C_END

static_assert(sizeof(CFIndex) == 4 && sizeof(CFTypeRef) == 4, "32-bit Core Foundation");
static_assert(sizeof(CFRange) == 8, "CFRange is two indices");
