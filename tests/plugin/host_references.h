// Passing the facade's host references to the statically linked plugin code,
// and taking the references it returns back into the facade.
#pragma once

#include <host/host.h>

#include "bridge/plugin_records.h"

inline REALstring asREALstring(const host::String& string) {
  return reinterpret_cast<REALstring>(string.record());
}

inline REALobject asREALobject(const host::Object& object) {
  return reinterpret_cast<REALobject>(object.header());
}

inline REALarray asREALarray(const host::Object& array) {
  return reinterpret_cast<REALarray>(array.header());
}

inline REALmemoryBlock asREALmemoryBlock(const host::Object& block) {
  return reinterpret_cast<REALmemoryBlock>(block.header());
}

// Takes over a reference that a host entry gave to the plugin code.
inline host::Object adoptObject(void* reference) {
  return host::Object::adopt(static_cast<host::ObjectHeader*>(reference));
}

inline host::String adoptString(REALstring reference) {
  return host::String::adopt(reinterpret_cast<host::StringRecord*>(reference));
}
