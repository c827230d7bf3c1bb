// Small services the classes share: host exceptions, memory blocks, zeroed
// heap blocks, lists of host objects, the system framework bundle and the
// Font Manager functions found in it, and CoreFoundation objects wrapped in
// host objects.
#pragma once

#include <cstdint>

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/plugin_records.h"

// Raises an exception of the host class (RuntimeException when the host does
// not know the class) with the message; it reaches the program when the
// current plugin function returns.
void RaiseException(const char* className, const char* message, uint32_t encoding);

// A host memory block holding a copy of the bytes, owned by the caller. Null
// for no data; raises OutOfMemoryException when no block can be had.
REALmemoryBlock REALBuildMemoryblock(const void* data, int32_t length);

// Zero-filled heap blocks of 1 to 0x7FFFFFFF bytes; null otherwise.
void* AllocateClearMemory(int64_t size);
void FreeMemoryNow(void* block);

// A singly linked list of host objects; each node holds one lock on its object.
struct MyListData {
  MyListData* next;
  REALobject object;
};
typedef MyListData* MyList;

bool MyListAppend(MyList& list, REALobject object);
int32_t MyListCount(MyList list);

// A loaded bundle from the frameworks folder of the domain, owned by the
// caller, or null.
CFBundleRef LoadFrameworkBundle(SInt16 domain, CFStringRef name);
CFBundleRef LoadFrameworkBundle(CFStringRef name);

// FMGetFontFromFontFamilyInstance and FMGetATSFontRefFromFont keep their
// published declarations; the plugin defines them itself, finding the real
// functions in the ApplicationServices framework at run time, and answers -1
// and 0 when they cannot be found.

// A new object of the host class, which must wrap CoreFoundation objects,
// holding its own reference to the object; null otherwise.
REALobject NewCFObjectVXN(CFTypeRef object, const char* className);
