// The host's memory layout of objects and strings, and what it knows of each
// registered class. Plugins see objects and strings as opaque 32-bit
// references and read only the parts of the layout that they rely on: the
// instance data block at offset 24 of an object, and the buffer and length
// words of a string record.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ffi_signature.h"
#include "host/declaration.h"
#include "names.h"

namespace host {

class RuntimeCore;
struct ClassInfo;
struct EventInfo;
class EventClosure;

constexpr uint32_t kObjectMagic = 0x484F424A;  // 'HOBJ'
constexpr uint32_t kStringMagic = 0x48535452;  // 'HSTR'
constexpr int32_t kBlockOffset = 24;

// The program's handlers of one object's events. Handlers may be attached
// while another thread raises an event, so the table is guarded, and a
// replaced handler stays alive (a call may still be running it) until the
// object dies.
struct EventHandlers {
  std::mutex mutex;
  std::map<const EventInfo*, EventClosure*> current;
  std::vector<std::unique_ptr<EventClosure>> attached;
};

struct ObjectHeader {
  std::atomic<int32_t> refs;
  ClassInfo* cls;
  RuntimeCore* runtime;
  uint32_t magic;
  std::atomic<EventHandlers*> handlers;  // null until one is attached
  uint32_t reserved;

  uint8_t* block() { return reinterpret_cast<uint8_t*>(this) + kBlockOffset; }
};
static_assert(sizeof(ObjectHeader) == kBlockOffset, "the instance data block starts at offset 24");

// Older hosts' plugins read the words at bytes 4 and 12 directly.
struct StringRecord {
  std::atomic<int32_t> refs;
  char* buffer;  // buffer[0] is not text; the text starts at buffer + 1, then four zero bytes
  uint32_t encoding;
  int32_t length;  // bytes
  RuntimeCore* runtime;
  uint32_t magic;
  // Where buffer was allocated: the text is kept 4-byte aligned, so that
  // plugins may read UTF-16 and UTF-32 text in place.
  void* allocation;

  const char* text() const { return buffer + 1; }
};
static_assert(offsetof(StringRecord, buffer) == 4, "buffer word at byte 4");
static_assert(offsetof(StringRecord, length) == 12, "length word at byte 12");

// A plugin function and the signature it is called with.
struct FunctionInfo {
  void* fn = nullptr;
  std::shared_ptr<FfiSignature> signature;
};

struct PropertyInfo {
  enum class Access { Direct, Function, Absent };
  std::string name;
  TypeRef type;
  Access getAccess = Access::Absent;
  Access setAccess = Access::Absent;
  int32_t param = 0;    // field offset of a direct property, else the getter's second argument
  FunctionInfo getter;  // (object, param) -> value
  FunctionInfo setter;  // (object, param, value)
};

struct MethodInfo {
  std::string text;  // the declaration as registered
  Declaration decl;
  bool receivesObject = true;
  FunctionInfo function;  // for a computed property: its getter
  FunctionInfo setter;    // computed properties only: (object, params..., value)
  bool isComputedProperty() const { return setter.fn != nullptr; }
};

struct EventInfo {
  ClassInfo* owner = nullptr;
  Declaration decl;
};

// Host classes keep their own state in the data block; this releases it.
using Finalizer = void (*)(ObjectHeader* object);

struct ClassInfo {
  std::string name;
  int32_t dataSize = 0;
  uint32_t flags = 0;
  bool builtin = false;
  const ClassInfo* super = nullptr;  // host classes only
  void (*constructor)(ObjectHeader*) = nullptr;
  void (*destructor)(ObjectHeader*) = nullptr;
  Finalizer finalizer = nullptr;
  std::vector<PropertyInfo> properties;
  std::vector<MethodInfo> methods;  // computed properties included
  std::vector<std::unique_ptr<EventInfo>> events;
  std::vector<Constant> constants;
  std::vector<MethodInfo> sharedMethods;
  int propertyRecords = 0;
  int methodRecords = 0;
  std::unordered_map<std::string, const PropertyInfo*, NameHash, NameEqual> propertyIndex;
  // The methods of each name, in the order of `methods`.
  std::unordered_map<std::string, std::vector<const MethodInfo*>, NameHash, NameEqual> methodIndex;

  bool isA(const std::string& className) const;
  // Builds the indexes once the members are in place.
  void index();
};

}  // namespace host
