// Entry points for memory blocks and object arrays.
#include "entries.h"
#include "host_classes.h"

namespace host::entries {
namespace {

// The insert procedure of object arrays: puts the object at the index (0 to
// the current count), taking the array's own reference to it.
void insertIntoObjectArray(ObjectHeader* array, int32_t index, ObjectHeader* object) {
  ArrayData* data = arrayOf(array);
  // An index equal to the count is allowed and appends: with 3 elements, 0 to 3 pass and 4 is
  // ignored.
  if (!data || index < 0 || static_cast<size_t>(index) > data->elements->size()) return;
  object = RuntimeCore::checked(object);
  // The lock comes before the insertion, so the array never holds an element whose reference it
  // has not taken.
  RuntimeCore::lock(object);
  data->elements->insert(data->elements->begin() + index, object);
}

}  // namespace

ObjectHeader* newMemoryBlock(RuntimeCore& core, int32_t size) {
  return host::newMemoryBlock(core, size);
}

void* memoryBlockGetPtr(RuntimeCore&, ObjectHeader* block) {
  MemoryBlockData* data = memoryBlockOf(block);
  return data ? data->bytes : nullptr;
}

int32_t memoryBlockGetSize(RuntimeCore&, ObjectHeader* block) {
  MemoryBlockData* data = memoryBlockOf(block);
  // -1 tells a bad reference from an empty block, whose size is 0.
  return data ? data->size : -1;
}

ObjectHeader* createArray(RuntimeCore& core, int32_t kind, int32_t upperBound) {
  return newArray(core, kind, upperBound);
}

int32_t arrayUBound(RuntimeCore&, ObjectHeader* array) {
  ArrayData* data = arrayOf(array);
  // The bound is the last index, not the count: 3 elements give 2, none give -1.
  return data ? static_cast<int32_t>(data->elements->size()) - 1 : -1;
}

ObjectHeader* readObjectArray(RuntimeCore&, ObjectHeader* array, int32_t index) {
  ArrayData* data = arrayOf(array);
  // The upper test is >= here, unlike in the insert procedure, because the index must name an
  // existing element.
  if (!data || data->kind != kObjectArrayKind || index < 0 ||
      static_cast<size_t>(index) >= data->elements->size()) {
    return nullptr;
  }
  ObjectHeader* element = (*data->elements)[static_cast<size_t>(index)];
  // Locked for the caller, so the object outlives a later removal from the array.
  RuntimeCore::lock(element);
  return element;
}

void* arrayInsertProc(RuntimeCore&, ObjectHeader* array) {
  ArrayData* data = arrayOf(array);
  // insertIntoObjectArray does not look at the array's kind itself, so its address is given out
  // for object arrays alone.
  if (!data || data->kind != kObjectArrayKind) return nullptr;
  return reinterpret_cast<void*>(&insertIntoObjectArray);
}

}  // namespace host::entries
