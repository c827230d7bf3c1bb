// Building the records of the classes from their tables. Every class starts
// from REALPlainClass and attaches its tables with the setters at the end, so
// each count is the length of its table and none is written by hand.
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

// A property computed by a getter (object, parameter word) and a setter
// (object, parameter word, value).
template <typename Getter, typename Setter>
REALproperty AccessorProperty(const char* name, const char* type, Getter getter, Setter setter) {
  REALproperty property = GetterProperty(name, type, getter);
  property.setter = reinterpret_cast<REALproc>(setter);
  return property;
}

template <typename Function>
REALmethodDefinition MethodRecord(const char* declaration, Function function) {
  return {reinterpret_cast<REALproc>(function), nullptr, declaration, 0};
}

// A property of the method table: a getter (object, parameters) and a setter
// (object, parameters, value) under one declaration.
template <typename Getter, typename Setter>
REALmethodDefinition ComputedProperty(const char* declaration, Getter getter, Setter setter) {
  return {reinterpret_cast<REALproc>(getter), reinterpret_cast<REALproc>(setter), declaration, 0};
}

template <typename Record, size_t N>
constexpr int32_t CountOf(Record (&)[N]) {
  return static_cast<int32_t>(N);
}

// Each table goes into the class record with its count.
template <typename Record, size_t N>
void AttachTable(Record*& table, int32_t& count, Record (&records)[N]) {
  table = records;
  count = CountOf(records);
}

template <size_t N>
void SetProperties(REALclassDefinition& definition, REALproperty (&table)[N]) {
  AttachTable(definition.properties, definition.propertyCount, table);
}

template <size_t N>
void SetMethods(REALclassDefinition& definition, REALmethodDefinition (&table)[N]) {
  AttachTable(definition.methods, definition.methodCount, table);
}

template <size_t N>
void SetEvents(REALclassDefinition& definition, REALevent (&table)[N]) {
  AttachTable(definition.events, definition.eventCount, table);
}

template <size_t N>
void SetConstants(REALclassDefinition& definition, REALconstant (&table)[N]) {
  AttachTable(definition.constants, definition.constantCount, table);
}

template <size_t N>
void SetSharedMethods(REALclassDefinition& definition, REALmethodDefinition (&table)[N]) {
  AttachTable(definition.sharedMethods, definition.sharedMethodCount, table);
}
