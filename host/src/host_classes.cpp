/*
 * Defines the classes the host itself provides and makes and inspects their objects.
 * makeHostClasses builds the class descriptions; the new functions then create objects of those
 * classes and fill their data blocks. Each block holds only raw pointers and plain numbers, so
 * ownership ends in the finalizers, which free what the new functions or property writes put
 * there. The Of functions are the checked way back from an object to its block.
 */
#include "host_classes.h"

#include <cstdlib>

#include "runtime_core.h"

namespace host {
namespace {

template <typename Data>
Data* dataOf(ObjectHeader* object) {
  return reinterpret_cast<Data*>(object->block());
}

// The block is a single string slot that owns one reference, put there by a direct write to
// Message. That reference is given back here, and the slot is cleared so that it no longer points
// at the string.
void finalizeException(ObjectHeader* object) {
  auto** message = reinterpret_cast<StringRecord**>(object->block());
  RuntimeCore::unlock(*message);
  *message = nullptr;
}

void finalizeMemoryBlock(ObjectHeader* object) {
  std::free(dataOf<MemoryBlockData>(object)->bytes);
  --object->runtime->liveMemoryBlocks;
}

void finalizeFolderItem(ObjectHeader* object) {
  delete dataOf<FolderItemData>(object)->path;
}

// Every element slot owns its own reference, so the references go back before the vector is
// deleted.
void finalizeArray(ObjectHeader* object) {
  auto* elements = dataOf<ArrayData>(object)->elements;
  for (ObjectHeader* element : *elements) RuntimeCore::unlock(element);
  delete elements;
}

std::unique_ptr<ClassInfo> hostClass(const char* name, int32_t dataSize, Finalizer finalizer,
                                     const ClassInfo* super = nullptr) {
  auto cls = std::make_unique<ClassInfo>();
  cls->name = name;
  cls->dataSize = dataSize;
  cls->builtin = true;
  cls->finalizer = finalizer;
  cls->super = super;
  return cls;
}

}  // namespace

std::vector<std::unique_ptr<ClassInfo>> makeHostClasses() {
  std::vector<std::unique_ptr<ClassInfo>> classes;
  auto runtimeException =
      hostClass(kRuntimeExceptionClassName, sizeof(StringRecord*), finalizeException);
  // Message sits at offset 0 and fills the whole block. exceptionMessage reads that slot without
  // looking the property up, so the offset must stay 0.
  PropertyInfo message;
  message.name = "Message";
  message.type = TypeRef{TypeKind::String, {}, false};
  message.getAccess = message.setAccess = PropertyInfo::Access::Direct;
  message.param = 0;
  runtimeException->properties.push_back(message);
  // This pointer stays valid after the move below, because only the unique_ptr moves and the
  // ClassInfo remains where it is on the heap.
  const ClassInfo* base = runtimeException.get();
  classes.push_back(std::move(runtimeException));
  // The subclasses use the same one-slot block as their base, so exceptionMessage can read them
  // alike. The properties are copied because Runtime::members lists only a class's own.
  for (const char* name : {"OutOfMemoryException", "NilObjectException"}) {
    auto subclass = hostClass(name, sizeof(StringRecord*), nullptr, base);
    subclass->properties = base->properties;
    classes.push_back(std::move(subclass));
  }
  classes.push_back(hostClass(kMemoryBlockClassName, sizeof(MemoryBlockData), finalizeMemoryBlock));
  classes.push_back(hostClass(kFolderItemClassName, sizeof(FolderItemData), finalizeFolderItem));
  classes.push_back(hostClass(kArrayClassName, sizeof(ArrayData), finalizeArray));
  return classes;
}

ObjectHeader* newMemoryBlock(RuntimeCore& core, int32_t size) {
  if (size < 0 || !core.memoryBlockClass) return nullptr;
  // The extra byte makes size 0 a request for one byte, so a null answer means failure and not an
  // empty block. Widening before the addition keeps the largest int32_t from overflowing.
  auto* bytes = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(size) + 1));
  if (!bytes) return nullptr;
  ObjectHeader* block = core.newObject(*core.memoryBlockClass);
  if (!block) {
    std::free(bytes);
    return nullptr;
  }
  *dataOf<MemoryBlockData>(block) = MemoryBlockData{bytes, size};
  // Counted only once the object owns the bytes, to match the finalizer, which frees them and
  // counts down once.
  ++core.liveMemoryBlocks;
  return block;
}

ObjectHeader* newFolderItem(RuntimeCore& core, std::string path) {
  ObjectHeader* item = core.newObject(*core.folderItemClass);
  if (item) dataOf<FolderItemData>(item)->path = new std::string(std::move(path));
  return item;
}

ObjectHeader* newArray(RuntimeCore& core, int32_t kind, int32_t upperBound) {
  // An upper bound is the last index, so -1 makes an empty array and 2 makes three nil elements.
  // Anything lower is refused before the bound is cast to an unsigned size.
  if (upperBound < -1) return nullptr;
  ObjectHeader* array = core.newObject(*core.arrayClass);
  if (array) {
    *dataOf<ArrayData>(array) = ArrayData{
        kind, new std::vector<ObjectHeader*>(static_cast<size_t>(upperBound + 1), nullptr)};
  }
  return array;
}

// The class is compared by address with the one of the object's own runtime, so a class that
// merely has the same name does not match.
MemoryBlockData* memoryBlockOf(ObjectHeader* object) {
  object = RuntimeCore::checked(object);
  return object && object->cls == object->runtime->memoryBlockClass
             ? dataOf<MemoryBlockData>(object)
             : nullptr;
}

FolderItemData* folderItemOf(ObjectHeader* object) {
  object = RuntimeCore::checked(object);
  return object && object->cls == object->runtime->folderItemClass ? dataOf<FolderItemData>(object)
                                                                   : nullptr;
}

ArrayData* arrayOf(ObjectHeader* object) {
  object = RuntimeCore::checked(object);
  return object && object->cls == object->runtime->arrayClass ? dataOf<ArrayData>(object) : nullptr;
}

// Answers an empty string for a null object, for an object that is no exception and for an unset
// message. The stored length decides how much is copied, so zero bytes inside the text survive.
std::string exceptionMessage(ObjectHeader* exception) {
  if (!exception || !exception->cls->isA(kRuntimeExceptionClassName)) return {};
  const StringRecord* message = *reinterpret_cast<StringRecord**>(exception->block());
  if (!message) return {};
  return std::string(message->text(), static_cast<size_t>(message->length));
}

}  // namespace host
