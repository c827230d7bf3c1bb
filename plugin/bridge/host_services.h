// The plugin's wrappers of the host runtime's services. Each looks its host
// entry up by name on first use and answers a neutral result (null, 0, false or
// nothing) when the host has no such entry. The rest of the plugin calls only
// these, never the resolver.
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"

// Published types of the platform that pass through unchanged.
struct __CFString;
typedef const struct __CFString* CFStringRef;
struct FSSpec;

// 0xFFFF: a string of raw bytes without a text encoding.
constexpr uint32_t kREALRawBytesEncoding = 0xFFFF;

// Registration.
void REALRegisterClass(REALclassDefinition* definition);
void REALRegisterMethod(REALmethodDefinition* definition);

// Objects.
REALobject REALnewInstance(const char* className);
void REALLockObject(REALobject object);
void REALUnlockObject(REALobject object);
bool REALSetPropValueString(REALobject object, const char* propertyName, REALstring value);
void REALRaiseException(REALobject exception);
// The address of the object's handler for the event, or null when it has none.
REALproc REALGetEventInstance(REALcontrolInstance instance, const REALevent* event);

// Strings. Every string returned here belongs to the caller.
void REALLockString(REALstring string);
void REALUnlockString(REALstring string);
REALstring originalREALBuildString(const void* data, int32_t byteCount);
uint32_t REALGetStringEncoding(REALstring string);
void REALSetStringEncoding(REALstring string, uint32_t encoding);
REALstring REALConvertString(REALstring string, uint32_t encoding);
// A record filled here is given back with REALDisposeStringData exactly once;
// after a false result it is untouched.
bool REALGetStringData(REALstring string, uint32_t encoding, REALstringData* data);
void REALDisposeStringData(REALstringData* data);
CFStringRef REALGetStringCFString(REALstring string, bool flag);
CFStringRef REALCopyStringCFString(REALstring string);

// Memory blocks.
REALmemoryBlock REALNewMemoryBlockOriginal(int32_t size);
void* REALMemoryBlockGetPtr(REALmemoryBlock block);
int32_t REALMemoryBlockGetSize(REALmemoryBlock block);  // -1 when unknown

// Folder items.
REALfolderItem REALFolderItemFromFSSpec(const FSSpec* location);
bool REALFSSpecFromFolderItem(FSSpec* location, REALfolderItem item);

// Arrays.
typedef int32_t REALArrayType;
constexpr REALArrayType kREALArrayTypeObject = 4;

REALarray REALCreateArray(REALArrayType elementType, int32_t upperBound);
int32_t REALGetArrayUBound(REALarray array);
REALobject REALGetArrayObject(REALarray array, int32_t index);  // the caller unlocks it
void REALInsertArrayValueObject(REALarray array, int32_t index, REALobject object);

// The forms the tab arrays use: arrays of objects, created empty (-1).
REALarray REALCreateArrayObject(int32_t upperBound);
void REALInsertArrayValue(REALarray array, int32_t index, REALobject object);
