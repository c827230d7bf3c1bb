// The host entry points that plugins resolve by name. Each runs on the runtime
// that the plugin was started in and answers neutrally for bad references.
#pragma once

#include <cstdint>

#include "runtime_core.h"

// Both platform types are only declared here and used through pointers, so includers of this
// header need no system headers.
struct FSSpec;
typedef const struct __CFString* CFStringRef;

namespace host::entries {

// Registration and versions.
void registerClass(RuntimeCore& core, records::Word* record);
// Answers 0 for each record it hands on.
int32_t registerMethod(RuntimeCore& core, records::Word* record);
void registerPluginVersion(RuntimeCore& core, int32_t version);
// 0.0 when the runtime's profile names no version.
double getVersion(RuntimeCore& core);
// Finds just LenB, and only with a null module; a declaration that fails to parse gives null as
// well.
void* loadGlobalMethod(RuntimeCore& core, const char* module, const char* declaration);

// Objects, events, exceptions.
ObjectHeader* newInstance(RuntimeCore& core, const char* className);
void lockObject(RuntimeCore& core, ObjectHeader* object);
void unlockObject(RuntimeCore& core, ObjectHeader* object);
// `eventWord` is the address of an EventInfo held in 32 bits; the answer is null while no handler
// is set for that event.
void* getEventInstance(RuntimeCore& core, ObjectHeader* object, uint32_t eventWord);
void raiseException(RuntimeCore& core, ObjectHeader* exception);
// 1 once the property is written; 0 for a missing or non-string property, or when writing it
// throws.
uint8_t setPropValueString(RuntimeCore& core, ObjectHeader* object, const char* property,
                           StringRecord* value);

// Strings.
void lockString(RuntimeCore& core, StringRecord* string);
void unlockString(RuntimeCore& core, StringRecord* string);
StringRecord* buildString(RuntimeCore& core, const char* bytes, int32_t length);
uint32_t getStringEncoding(RuntimeCore& core, StringRecord* string);
// Relabels the bytes without changing them; convertString is the call that yields a string in
// another encoding.
void setStringEncoding(RuntimeCore& core, StringRecord* string, uint32_t encoding);
StringRecord* convertString(RuntimeCore& core, StringRecord* string, uint32_t encoding);
// A successful call (1) fills `out` with a separate buffer that must go back through
// disposeStringData.
uint8_t getStringData(RuntimeCore& core, StringRecord* string, uint32_t encoding, StringData* out);
void disposeStringData(RuntimeCore& core, StringData* data);
// Points at the string's own text, so the caller must keep its reference while it reads.
const char* stringGetCString(RuntimeCore& core, StringRecord* string);

// Memory blocks and arrays.
ObjectHeader* newMemoryBlock(RuntimeCore& core, int32_t size);
void* memoryBlockGetPtr(RuntimeCore& core, ObjectHeader* block);
int32_t memoryBlockGetSize(RuntimeCore& core, ObjectHeader* block);
ObjectHeader* createArray(RuntimeCore& core, int32_t kind, int32_t upperBound);
// -1 stands for an empty array as well as for a bad reference.
int32_t arrayUBound(RuntimeCore& core, ObjectHeader* array);
// The element comes with a reference of its own, which the caller has to unlock.
ObjectHeader* readObjectArray(RuntimeCore& core, ObjectHeader* array, int32_t index);
void* arrayInsertProc(RuntimeCore& core, ObjectHeader* array);

// The platform's types: CFStrings and file locations.
CFStringRef getStringCFString(RuntimeCore& core, StringRecord* string, uint8_t flag);
ObjectHeader* folderItemFromFSSpec(RuntimeCore& core, const FSSpec* spec);
uint8_t fsSpecFromFolderItem(RuntimeCore& core, FSSpec* spec, ObjectHeader* item);

}  // namespace host::entries
