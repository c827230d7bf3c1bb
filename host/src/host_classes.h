// The host's own classes: the exception classes, memory blocks, folder items
// and object arrays. Their state lives in the data block like any class's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "object_model.h"

namespace host {

constexpr const char* kRuntimeExceptionClassName = "RuntimeException";
constexpr const char* kMemoryBlockClassName = "MemoryBlock";
constexpr const char* kFolderItemClassName = "FolderItem";
constexpr const char* kArrayClassName = "Array";

// The element kind of an array of object references.
constexpr int32_t kObjectArrayKind = 4;

struct MemoryBlockData {
  uint8_t* bytes;
  int32_t size;
};

struct FolderItemData {
  std::string* path;
};

struct ArrayData {
  int32_t kind;
  std::vector<ObjectHeader*>* elements;  // each holds one reference; null = nil
};

std::vector<std::unique_ptr<ClassInfo>> makeHostClasses();

ObjectHeader* newMemoryBlock(RuntimeCore& core, int32_t size);  // zero-filled; null when impossible
ObjectHeader* newFolderItem(RuntimeCore& core, std::string path);
ObjectHeader* newArray(RuntimeCore& core, int32_t kind, int32_t upperBound);

// Null unless the object is of that host class.
MemoryBlockData* memoryBlockOf(ObjectHeader* object);
FolderItemData* folderItemOf(ObjectHeader* object);
ArrayData* arrayOf(ObjectHeader* object);

std::string exceptionMessage(ObjectHeader* exception);

}  // namespace host
