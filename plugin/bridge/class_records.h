// Building the records of the classes from their tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bridge/plugin_records.h"

// A field of the instance data block that the host reads, and writes too
// unless the property is read-only.
inline REALproperty DirectProperty(const char* name, const char* type, int32_t offset) {
  return {nullptr, name, type, 0, kREALDirectAccess, kREALDirectAccess, offset, 0, 0, nullptr};
}

inline REALproperty ReadOnlyDirectProperty(const char* name, const char* type, int32_t offset) {
  return {nullptr, name, type, 0, kREALDirectAccess, nullptr, offset, 0, 0, nullptr};
}

// A read-only property computed by a getter (object, parameter word).
template <typename Getter>
REALproperty GetterProperty(const char* name, const char* type, Getter getter) {
  return {nullptr, name, type, 0, reinterpret_cast<REALproc>(getter), nullptr, 0, 0, 0, nullptr};
}

template <typename Function>
REALmethodDefinition MethodRecord(const char* declaration, Function function) {
  return {reinterpret_cast<REALproc>(function), nullptr, declaration, 0};
}

template <size_t N>
void SetProperties(REALclassDefinition& definition, REALproperty (&table)[N]) {
  definition.properties = table;
  definition.propertyCount = static_cast<int32_t>(N);
}

template <size_t N>
void SetMethods(REALclassDefinition& definition, REALmethodDefinition (&table)[N]) {
  definition.methods = table;
  definition.methodCount = static_cast<int32_t>(N);
}
