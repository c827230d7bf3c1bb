// The host's references and the records through which the plugin describes
// its classes and methods. The host reads these records as tables of 32-bit
// words and writes into some of them, so every layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

// Opaque host references. Only the host knows what is behind them.
struct REALobjectStruct;
struct REALstringStruct;
struct REALmemoryBlockStruct;
struct REALfolderItemStruct;
struct _REALarrayObject;

typedef REALobjectStruct* REALobject;
typedef REALobjectStruct* REALcontrolInstance;  // an object that raises events
typedef REALstringStruct* REALstring;
typedef REALmemoryBlockStruct* REALmemoryBlock;
typedef REALfolderItemStruct* REALfolderItem;
typedef _REALarrayObject* REALarray;

// Any function named in a record; the host calls it with the types that the
// declaration beside it gives.
typedef void (*REALproc)(void);
typedef void (*REALObjectProc)(REALobject instance);

// The getter or setter word of a property that the host reads or writes itself.
inline const REALproc kREALDirectAccess = reinterpret_cast<REALproc>(static_cast<intptr_t>(-1));

constexpr int32_t kREALClassVersion = 9;
constexpr int32_t kREALPluginInterfaceVersion = 9;

struct REALproperty {
  const char* group;
  const char* name;
  const char* type;
  int32_t flags;
  REALproc getter;  // kREALDirectAccess for a field the host reads
  REALproc setter;  // kREALDirectAccess, or null for read-only
  int32_t param;    // field offset when direct, else the functions' second argument
  int32_t editor;
  int32_t enumCount;
  const void* enumEntries;
};

struct REALmethodDefinition {
  REALproc function;
  REALproc setterFunction;  // set only for computed properties
  const char* declaration;
  int32_t flags;
};

struct REALevent {
  const char* declaration;
  int32_t forSystemUse;  // filled by the host at registration
};

struct REALconstant {
  const char* declaration;  // "kLeftTab = 0"
  int32_t reserved1;
  int32_t reserved2;
};

struct REALclassDefinition {
  int32_t version;
  const char* name;
  const char* superName;
  int32_t dataSize;
  int32_t forSystemUse;  // the host writes the instance data block's offset here
  REALObjectProc constructor;
  REALObjectProc destructor;
  REALproperty* properties;
  int32_t propertyCount;
  REALmethodDefinition* methods;
  int32_t methodCount;
  REALevent* events;
  int32_t eventCount;
  const void* eventInstances;
  int32_t eventInstanceCount;
  const char* interfaces;
  const void* bindings;
  int32_t bindingCount;
  REALconstant* constants;
  int32_t constantCount;
  int32_t flags;
  REALproperty* sharedProperties;
  int32_t sharedPropertyCount;
  REALmethodDefinition* sharedMethods;
  int32_t sharedMethodCount;
};

// A class record with a name, a block size and flags, and nothing else yet.
constexpr REALclassDefinition REALPlainClass(const char* name, int32_t dataSize,
                                             int32_t flags = 0) {
  REALclassDefinition def{};
  def.version = kREALClassVersion;
  def.name = name;
  def.dataSize = dataSize;
  def.flags = flags;
  return def;
}

// A string's bytes in a requested encoding, lent by the host (or by the
// emulation for hosts without the service) until it is disposed of.
struct REALstringData {
  const void* data;
  int32_t length;
  uint32_t encoding;
  uint32_t forSystemUse[2];
};

// Every class of this plugin has no superclass, so its block starts here.
constexpr int32_t kREALInstanceDataOffset = 24;

// The instance data block of an object, at the offset the host wrote into the
// class record when it registered the class.
template <typename Block>
Block* REALGetClassData(REALobject instance, const REALclassDefinition& cls) {
  return reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(instance) + cls.forSystemUse);
}

static_assert(sizeof(void*) == 4, "the records are tables of 32-bit words");
static_assert(sizeof(REALobject) == 4 && sizeof(REALstring) == 4 && sizeof(REALmemoryBlock) == 4 &&
                  sizeof(REALfolderItem) == 4 && sizeof(REALarray) == 4,
              "host references are 32-bit values");
static_assert(sizeof(REALclassDefinition) == 25 * 4, "class definition record is 25 words");
static_assert(offsetof(REALclassDefinition, dataSize) == 3 * 4, "class record word 3");
static_assert(offsetof(REALclassDefinition, forSystemUse) == 4 * 4, "class record word 4");
static_assert(offsetof(REALclassDefinition, flags) == 20 * 4, "class record word 20");
static_assert(offsetof(REALclassDefinition, sharedMethodCount) == 24 * 4, "class record word 24");
static_assert(sizeof(REALproperty) == 10 * 4, "property record is 10 words");
static_assert(offsetof(REALproperty, param) == 6 * 4, "property record word 6");
static_assert(sizeof(REALmethodDefinition) == 4 * 4, "method record is 4 words");
static_assert(sizeof(REALevent) == 2 * 4, "event record is 2 words");
static_assert(sizeof(REALconstant) == 3 * 4, "constant record is 3 words");
static_assert(sizeof(REALstringData) == 20, "string-data record is 20 bytes");
