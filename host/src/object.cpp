#include "host/object.h"

#include "event_closure.h"
#include "host/errors.h"
#include "host/value.h"
#include "host_classes.h"
#include "member_access.h"
#include "runtime_core.h"

namespace host {
namespace {

ObjectHeader* live(ObjectHeader* header, const std::string& what) {
  if (!header) throw HostError("cannot use " + what + " of a nil object");
  return header;
}

}  // namespace

// A copy is a further owner, so it takes its own reference.
Object::Object(const Object& other) : header_(other.header_) {
  RuntimeCore::lock(header_);
}

Object::Object(Object&& other) noexcept : header_(other.header_) {
  other.header_ = nullptr;
}

// The parameter is already a copy or a moved handle, so swapping is enough: the old reference goes
// when the parameter is destroyed. Assigning a handle to itself works for the same reason.
Object& Object::operator=(Object other) noexcept {
  std::swap(header_, other.header_);
  return *this;
}

Object::~Object() {
  RuntimeCore::unlock(header_);
}

// Takes over a reference the caller already owns, where retain adds a new one. Mixing them up
// either leaks the object or releases it too early.
Object Object::adopt(ObjectHeader* header) {
  return Object(RuntimeCore::checked(header));
}

Object Object::retain(ObjectHeader* header) {
  header = RuntimeCore::checked(header);
  RuntimeCore::lock(header);
  return Object(header);
}

// The caller now owns the reference and must unlock it or hand it on; the handle is left nil.
ObjectHeader* Object::release() {
  ObjectHeader* header = header_;
  header_ = nullptr;
  return header;
}

std::string Object::className() const {
  return header_ ? header_->cls->name : std::string();
}

Value Object::get(const std::string& name, const std::vector<Value>& args) const {
  ObjectHeader* self = live(header_, name);
  const ClassInfo& cls = *self->cls;
  if (const PropertyInfo* property = findProperty(cls, name); property && args.empty()) {
    return readProperty(self, *property);
  }
  // Computed properties, and methods that answer a value, read like properties.
  const MethodInfo* method = findMethod(cls, name, args.size());
  if (method && method->decl.result.kind != TypeKind::Void) {
    return callMethod(*self->runtime, self, *method, args, cls.name);
  }
  throw HostError(cls.name + " has no property " + name + " taking " + std::to_string(args.size()) +
                  " arguments");
}

void Object::set(const std::string& name, const Value& value, const std::vector<Value>& args) {
  ObjectHeader* self = live(header_, name);
  const ClassInfo& cls = *self->cls;
  if (const PropertyInfo* property = findProperty(cls, name); property && args.empty()) {
    writeProperty(self, *property, value);
    return;
  }
  const MethodInfo* method = findMethod(cls, name, args.size());
  if (method && method->isComputedProperty()) {
    setComputedProperty(*self->runtime, self, *method, args, value, cls.name);
    return;
  }
  throw HostError(method ? cls.name + name + " is read-only"
                         : cls.name + " has no property " + name);
}

Value Object::call(const std::string& name, const std::vector<Value>& args) {
  ObjectHeader* self = live(header_, name);
  const ClassInfo& cls = *self->cls;
  const MethodInfo* method = findMethod(cls, name, args.size());
  if (!method) {
    // Name the arity the program got wrong, if the method exists at all.
    for (const MethodInfo& m : cls.methods) {
      if (sameName(m.decl.name, name)) method = &m;
    }
    if (!method) throw HostError(cls.name + " has no method " + name);
  }
  return callMethod(*self->runtime, self, *method, args, cls.name);
}

void Object::on(const std::string& eventName, EventHandler handler) {
  ObjectHeader* self = live(header_, eventName);
  const EventInfo* event = findEvent(*self->cls, eventName);
  if (!event) throw HostError(self->cls->name + " has no event " + eventName);
  auto closure = std::make_unique<EventClosure>(*self->runtime, *event, std::move(handler));
  EventHandlers* handlers = self->handlers.load(std::memory_order_acquire);
  if (!handlers) {
    auto* made = new EventHandlers();
    // Two threads may both find no table. Only one exchange succeeds; for the loser it loads the
    // winner's table into handlers, so the spare one is deleted and both go on with the same
    // table.
    if (self->handlers.compare_exchange_strong(handlers, made, std::memory_order_acq_rel)) {
      handlers = made;
    } else {
      delete made;
    }
  }
  std::lock_guard<std::mutex> guard(handlers->mutex);
  // The map holds a plain pointer to the handler now in force, while attached owns the closure.
  // Both change under the lock.
  handlers->current[event] = closure.get();
  handlers->attached.push_back(std::move(closure));
}

uint8_t* Object::data() const {
  return live(header_, "the data")->block();
}

// The pointer belongs to the memory block and is valid only while some reference keeps that object
// alive.
uint8_t* Object::memoryBlockData() const {
  MemoryBlockData* block = memoryBlockOf(header_);
  if (!block) throw HostError("not a memory block: " + Value(*this).describe());
  return block->bytes;
}

int32_t Object::memoryBlockSize() const {
  MemoryBlockData* block = memoryBlockOf(header_);
  if (!block) throw HostError("not a memory block: " + Value(*this).describe());
  return block->size;
}

std::string Object::folderItemPath() const {
  FolderItemData* item = folderItemOf(header_);
  if (!item) throw HostError("not a folder item: " + Value(*this).describe());
  return *item->path;
}

// The last valid index, not the count: three elements give 2 and an empty array gives -1.
int32_t Object::arrayUBound() const {
  ArrayData* array = arrayOf(header_);
  if (!array) throw HostError("not an array: " + Value(*this).describe());
  return static_cast<int32_t>(array->elements->size()) - 1;
}

// In an empty array every index is refused, since even 0 is above -1. The element gets a reference
// of its own and so outlives its removal from the array.
Object Object::arrayElement(int32_t index) const {
  ArrayData* array = arrayOf(header_);
  if (!array) throw HostError("not an array: " + Value(*this).describe());
  if (index < 0 || index > arrayUBound()) {
    throw HostError("array index " + std::to_string(index) + " is out of bounds");
  }
  return Object::retain((*array->elements)[static_cast<size_t>(index)]);
}

}  // namespace host
