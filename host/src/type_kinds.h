// What the host knows of each kind of value without running any code: how a
// declaration spells it, how it crosses to and from a plugin function, how
// wide it is in a data block, whether it is an object the host counts, and
// what a handler's missing answer turns into.
#pragma once

#include <ffi.h>

#include <cstddef>
#include <string_view>

#include "host/declaration.h"
#include "host/value.h"

namespace host {

struct TypeTraits {
  TypeKind kind;
  const char* name;  // as declarations spell it; null for Object, named by its class
  ffi_type* ffi;     // as a parameter or result passed by value
  size_t width;      // bytes of a field in a data block
  bool reference;    // an object: passed as its header, locked when stored
  Value zero;        // what stands for a missing answer; nil where nil is a value
};

const TypeTraits& traitsOf(TypeKind kind);

// The built-in types a declaration may name: every kind but Void and Object.
const TypeTraits* builtinTypeNamed(std::string_view name);

// Arrays are object references whatever their element type.
inline bool isReference(const TypeRef& type) {
  return type.isArray || traitsOf(type.kind).reference;
}

inline size_t widthOf(const TypeRef& type) {
  return type.isArray ? sizeof(void*) : traitsOf(type.kind).width;
}

}  // namespace host
