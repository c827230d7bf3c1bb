// Word indices of the records a plugin hands to the host. Every record is an
// array of 32-bit words; the host reads them and writes its system-use words.
#pragma once

#include <cstdint>

namespace host::records {

using Word = uint32_t;

namespace classdef {
enum : int {
  kVersion = 0,
  kName = 1,
  kSuperName = 2,
  kDataSize = 3,
  kBlockOffset = 4,  // written by the host at registration
  kConstructor = 5,
  kDestructor = 6,
  kProperties = 7,
  kPropertyCount = 8,
  kMethods = 9,
  kMethodCount = 10,
  kEvents = 11,
  kEventCount = 12,
  kConstants = 18,
  kConstantCount = 19,
  kFlags = 20,
  kSharedMethods = 23,
  kSharedMethodCount = 24,
  kWords = 25,
};
}  // namespace classdef

namespace property {
enum : int { kName = 1, kType = 2, kGetter = 4, kSetter = 5, kParam = 6, kWords = 10 };
constexpr Word kDirect = 0xFFFFFFFFu;
}  // namespace property

namespace method {
enum : int { kFunction = 0, kSetter = 1, kDeclaration = 2, kWords = 4 };
}

namespace event {
enum : int { kDeclaration = 0, kSystemUse = 1, kWords = 2 };
}

namespace constant {
enum : int { kDeclaration = 0, kWords = 3 };
}

// The record version this host understands.
constexpr Word kClassRecordVersion = 9;

template <typename T>
inline T* pointerAt(const Word* record, int index) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(record[index]));
}

}  // namespace host::records
