// Entry points for objects, their events and exceptions.
#include <cstring>

#include "entries.h"
#include "event_closure.h"
#include "member_access.h"

namespace host::entries {

ObjectHeader* newInstance(RuntimeCore& core, const char* className) {
  if (!className) return nullptr;
  ClassInfo* cls = core.findClass(className);
  return cls ? core.newObject(*cls) : nullptr;
}

void lockObject(RuntimeCore&, ObjectHeader* object) {
  RuntimeCore::lock(object);
}

void unlockObject(RuntimeCore&, ObjectHeader* object) {
  RuntimeCore::unlock(object);
}

void* getEventInstance(RuntimeCore&, ObjectHeader* object, uint32_t eventWord) {
  object = RuntimeCore::checked(object);
  // The acquire load makes the handler table's contents visible to this thread along with its
  // pointer.
  EventHandlers* handlers = object ? object->handlers.load(std::memory_order_acquire) : nullptr;
  if (!handlers) return nullptr;
  // Held through the search and the call to code(), so that no other thread holding this mutex can
  // change the map meanwhile.
  std::lock_guard<std::mutex> guard(handlers->mutex);
  // The word serves only as a key and is not dereferenced, so an unknown value simply finds
  // nothing.
  auto found = handlers->current.find(reinterpret_cast<const EventInfo*>(eventWord));
  return found == handlers->current.end() ? nullptr : found->second->code();
}

void raiseException(RuntimeCore& core, ObjectHeader* exception) {
  core.raise(exception);
}

uint8_t setPropValueString(RuntimeCore&, ObjectHeader* object, const char* property,
                           StringRecord* value) {
  object = RuntimeCore::checked(object);
  if (!object || !property) return 0;
  const PropertyInfo* info = findProperty(*object->cls, property);
  // The value is always wrapped as a string below, so properties of other types are turned down
  // before anything is written.
  if (!info || info->type.kind != TypeKind::String) return 0;
  try {
    writeProperty(object, *info, Value(String::retain(value)));
  } catch (...) {
    // A C++ exception must not unwind into the plugin's frames; it is kept for the program and the
    // plugin just sees 0.
    object->runtime->deferProgramException(std::current_exception());
    return 0;
  }
  return 1;
}

}  // namespace host::entries
