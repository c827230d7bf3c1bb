// The instance data block that the wrapper classes share: a flag,
// the last status and the wrapped font-services reference. The host reads and
// writes all three itself, so their offsets and widths are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bridge/class_records.h"
#include "bridge/plugin_records.h"

struct WrapperBlock {
  uint8_t Release;
  int32_t Lasterror;
  uint32_t Handle;
};
static_assert(offsetof(WrapperBlock, Release) == 0, "Release at offset 0");
static_assert(offsetof(WrapperBlock, Lasterror) == 4, "Lasterror at offset 4");
static_assert(offsetof(WrapperBlock, Handle) == 8, "Handle at offset 8");
static_assert(sizeof(WrapperBlock) == 12, "the block is 12 bytes");

constexpr int32_t kWrapperBlockSize = sizeof(WrapperBlock);

// Lasterror, and the result of a method that answers a status, when no call
// of the font services was made: the member has not reached its call yet, or
// stopped before it, or after a call for want of memory or of an object, so
// that there is no status of the font services to give.
constexpr int32_t kNoServiceCall = -1;

// Every member that calls the font services starts here: until the call's
// status is stored, Lasterror says that none was made. Any block that starts
// with a Lasterror word will do.
template <typename Block>
Block* BeginCall(Block* block) {
  block->Lasterror = kNoServiceCall;
  return block;
}

// The block of an object of the class, at the offset the host gave the class.
inline WrapperBlock* Wrapper(REALobject instance, const REALclassDefinition& definition) {
  return REALGetClassData<WrapperBlock>(instance, definition);
}

// The block of an object that a factory has just created.
inline WrapperBlock* NewWrapper(REALobject instance) {
  return reinterpret_cast<WrapperBlock*>(reinterpret_cast<uint8_t*>(instance) +
                                         kREALInstanceDataOffset);
}

// References that are pointers on the platform travel in the 32-bit Handle.
template <typename Reference>
Reference HandleAs(uint32_t handle) {
  return reinterpret_cast<Reference>(static_cast<uintptr_t>(handle));
}

template <typename Reference>
uint32_t HandleOf(Reference reference) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(reference));
}

inline REALproperty HandleProperty() {
  return DirectProperty("Handle", "Integer", offsetof(WrapperBlock, Handle));
}
inline REALproperty LasterrorProperty() {
  return DirectProperty("Lasterror", "Integer", offsetof(WrapperBlock, Lasterror));
}
inline REALproperty ReleaseProperty() {
  return DirectProperty("Release", "Boolean", offsetof(WrapperBlock, Release));
}
