// Finding a class's members by name and reading, writing and calling them.
#pragma once

#include <string>
#include <vector>

#include "host/value.h"
#include "object_model.h"

namespace host {

const PropertyInfo* findProperty(const ClassInfo& cls, const std::string& name);
// The member of that name that takes `argc` arguments (defaults counted).
const MethodInfo* findMethod(const std::vector<MethodInfo>& methods, const std::string& name,
                             size_t argc);
// The same among an indexed class's own methods, computed properties included.
const MethodInfo* findMethod(const ClassInfo& cls, const std::string& name, size_t argc);
const EventInfo* findEvent(const ClassInfo& cls, const std::string& name);

// A value of the type where it lies, in a data block or in an argument slot;
// a string or an object is a new reference.
Value loadValue(const TypeRef& type, const void* at);

Value readProperty(ObjectHeader* object, const PropertyInfo& property);
void writeProperty(ObjectHeader* object, const PropertyInfo& property, const Value& value);

// self is null for shared and global methods.
Value callMethod(RuntimeCore& core, ObjectHeader* self, const MethodInfo& method,
                 const std::vector<Value>& args, std::string_view owner);
void setComputedProperty(RuntimeCore& core, ObjectHeader* self, const MethodInfo& property,
                         const std::vector<Value>& args, const Value& value,
                         std::string_view owner);

}  // namespace host
