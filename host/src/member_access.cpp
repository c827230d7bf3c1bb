/*
 * Finds members by name and reads, writes or calls them on a plugin's objects. A property is
 * either served by plugin functions, called through a CallFrame with the object and the property's
 * number, or stored in the object's data block, where that same number is a byte offset. The block
 * owns a reference to each object or string stored in it, so reads take a further one and writes
 * give up the old one. Lookups answer null when nothing matches and leave the error to the caller.
 */
#include "member_access.h"

#include <cstring>

#include "call_frame.h"
#include "host/errors.h"
#include "runtime_core.h"
#include "type_kinds.h"

namespace host {
namespace {

uint8_t* fieldOf(ObjectHeader* object, const PropertyInfo& property) {
  const ClassInfo& cls = *object->cls;
  size_t width = widthOf(property.type);
  // The field must end inside the block: with 16 bytes of data, a field 8 wide fits at offset 8
  // but not at 12. Negative offsets are refused first, because as size_t, -4 plus 8 would wrap
  // round to 4 and pass.
  if (property.param < 0 ||
      static_cast<size_t>(property.param) + width > static_cast<size_t>(cls.dataSize)) {
    throw HostError(cls.name + "." + property.name + " lies outside the class's data block");
  }
  return object->block() + property.param;
}

template <typename T>
T load(const uint8_t* field) {
  // Copying bytes avoids assuming that the offset is aligned for T.
  T value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

template <typename T>
void storeField(uint8_t* field, T value) {
  std::memcpy(field, &value, sizeof value);
}

bool takes(const MethodInfo& method, size_t argc) {
  // With one required parameter out of two, one or two arguments are accepted.
  return argc >= method.decl.requiredParams() && argc <= method.decl.params.size();
}

}  // namespace

// References are retained here, not adopted as in resultValue, because the memory read keeps its
// own.
Value loadValue(const TypeRef& type, const void* at) {
  const auto* bytes = static_cast<const uint8_t*>(at);
  if (isReference(type)) return Value(Object::retain(load<ObjectHeader*>(bytes)));
  switch (type.kind) {
    case TypeKind::Integer:
      return Value(load<int32_t>(bytes));
    case TypeKind::Boolean:
      return Value(load<uint8_t>(bytes) != 0);
    case TypeKind::Double:
      return Value(load<double>(bytes));
    case TypeKind::Single:
      return Value(load<float>(bytes));
    case TypeKind::Color:
      return Value(Color{load<uint32_t>(bytes)});
    case TypeKind::String:
      return Value(String::retain(load<StringRecord*>(bytes)));
    default:
      return Value();
  }
}

const PropertyInfo* findProperty(const ClassInfo& cls, const std::string& name) {
  // The search starts at the object's own class and climbs, so a property declared lower down
  // hides one of the same name in a superclass.
  for (const ClassInfo* c = &cls; c; c = c->super) {
    auto found = c->propertyIndex.find(name);
    if (found != c->propertyIndex.end()) return found->second;
  }
  return nullptr;
}

const MethodInfo* findMethod(const std::vector<MethodInfo>& methods, const std::string& name,
                             size_t argc) {
  // When several overloads accept the count, the first in the list wins; argument types play no
  // part.
  for (const MethodInfo& m : methods) {
    if (sameName(m.decl.name, name) && takes(m, argc)) return &m;
  }
  return nullptr;
}

const MethodInfo* findMethod(const ClassInfo& cls, const std::string& name, size_t argc) {
  // This does not climb to the superclass as findProperty does, so an inherited method is found
  // only if this class's index lists it.
  auto named = cls.methodIndex.find(name);
  if (named == cls.methodIndex.end()) return nullptr;
  for (const MethodInfo* m : named->second) {
    if (takes(*m, argc)) return m;
  }
  return nullptr;
}

// The result points into the class, which keeps ownership.
const EventInfo* findEvent(const ClassInfo& cls, const std::string& name) {
  for (const auto& e : cls.events) {
    if (sameName(e->decl.name, name)) return e.get();
  }
  return nullptr;
}

Value readProperty(ObjectHeader* object, const PropertyInfo& property) {
  if (property.getAccess == PropertyInfo::Access::Function) {
    CallFrame frame(*object->runtime, object->cls->name, property.name);
    // The getter takes the object and then the number, which lets one plugin function serve
    // several properties.
    frame.pushObject(object);
    frame.pushInteger(property.param);
    return frame.invoke(property.getter, property.type);
  }
  return loadValue(property.type, fieldOf(object, property));
}

void writeProperty(ObjectHeader* object, const PropertyInfo& property, const Value& value) {
  if (property.setAccess == PropertyInfo::Access::Absent) {
    throw HostError(object->cls->name + "." + property.name + " is read-only");
  }
  RuntimeCore& core = *object->runtime;
  if (property.setAccess == PropertyInfo::Access::Function) {
    CallFrame frame(core, object->cls->name, property.name);
    frame.pushObject(object);
    frame.pushInteger(property.param);
    frame.push(property.type, false, value, "the value");
    frame.invoke(property.setter, TypeRef{});
    return;
  }
  // The bounds check and the type check both come before any change, so a refused write leaves the
  // old value in place.
  uint8_t* field = fieldOf(object, property);
  // The value is checked and converted exactly as a setter's argument would be.
  CallFrame check(core, object->cls->name, property.name);
  // This frame is never invoked; it is there to throw on a value that does not fit.
  check.push(property.type, false, value, "the value");
  if (isReference(property.type)) {
    ObjectHeader* next = value.isNil() ? nullptr : value.asObject().header();
    // The new object is locked before the old one is unlocked. If both are the same object and the
    // block holds its last reference, the reverse order would destroy it before it is stored.
    RuntimeCore::lock(next);
    RuntimeCore::unlock(load<ObjectHeader*>(field));
    storeField(field, next);
    return;
  }
  switch (property.type.kind) {
    case TypeKind::Integer:
      storeField(field, value.asInteger());
      break;
    case TypeKind::Boolean:
      storeField<uint8_t>(field, value.asBoolean() ? 1 : 0);
      break;
    case TypeKind::Double:
      storeField(field, value.asDouble());
      break;
    case TypeKind::Single:
      storeField(field, value.asSingle());
      break;
    case TypeKind::Color:
      storeField(field, value.asColor().rgb);
      break;
    case TypeKind::String: {
      // Whichever branch runs, next ends up as nil or with one reference that passes to the block.
      StringRecord* next = nullptr;
      if (std::holds_alternative<std::string>(value.storage())) {
        const std::string& text = std::get<std::string>(value.storage());
        next = core.newString(text.data(), static_cast<int32_t>(text.size()), encoding::kUTF8);
      } else if (!value.isNil()) {
        next = value.asString().release();
      }
      // Since next has its own reference by now, assigning a string back to the field it came from
      // survives this unlock.
      RuntimeCore::unlock(load<StringRecord*>(field));
      storeField(field, next);
      break;
    }
    default:
      break;
  }
}

Value callMethod(RuntimeCore& core, ObjectHeader* self, const MethodInfo& method,
                 const std::vector<Value>& args, std::string_view owner) {
  CallFrame frame(core, owner, method.decl.name);
  // Without an object no slot is filled for one, and the declared parameters start at the first
  // slot.
  if (self) frame.pushObject(self);
  frame.pushArguments(method.decl.params, args);
  return frame.invoke(method.function, method.decl.result);
}

void setComputedProperty(RuntimeCore& core, ObjectHeader* self, const MethodInfo& property,
                         const std::vector<Value>& args, const Value& value,
                         std::string_view owner) {
  CallFrame frame(core, owner, property.decl.name);
  frame.pushObject(self);
  frame.pushArguments(property.decl.params, args);
  // The value follows the index arguments: with one index the setter gets object, index, value. It
  // is pushed separately, so the argument count check covers the indexes alone.
  frame.push(property.decl.result, false, value, "the value");
  frame.invoke(property.setter, TypeRef{});
}

}  // namespace host
