// The platform library's own operator new: it lets the test controls fail an
// allocation, then hands every request to the operator new that the rest of
// the process uses, so that memory stays the process's to free anywhere. The
// library exports no C++ names, so only its own code calls this one.
#include <dlfcn.h>

#include <cstdlib>
#include <new>

#include "framework/allocation_failures.h"

namespace {

using Allocate = void* (*)(std::size_t);
using AllocateNoThrow = void* (*)(std::size_t, const std::nothrow_t&);

// The mangled names of the four operators; size_t is "j" where it is 32 bits.
constexpr bool kNarrowSize = sizeof(std::size_t) == 4;
constexpr const char* kNew = kNarrowSize ? "_Znwj" : "_Znwm";
constexpr const char* kNewArray = kNarrowSize ? "_Znaj" : "_Znam";
constexpr const char* kNewNoThrow = kNarrowSize ? "_ZnwjRKSt9nothrow_t" : "_ZnwmRKSt9nothrow_t";
constexpr const char* kNewArrayNoThrow =
    kNarrowSize ? "_ZnajRKSt9nothrow_t" : "_ZnamRKSt9nothrow_t";

template <typename Function>
Function processOperator(const char* symbol) {
  void* found = dlsym(RTLD_DEFAULT, symbol);
  if (found == nullptr) std::abort();  // the C++ runtime is always loaded with this library
  return reinterpret_cast<Function>(found);
}

struct ProcessOperators {
  Allocate single;
  Allocate array;
  AllocateNoThrow singleNoThrow;
  AllocateNoThrow arrayNoThrow;
};

// Looked up on first use: an allocation may come before this file's statics
// are initialised.
const ProcessOperators& process() {
  static const ProcessOperators operators{processOperator<Allocate>(kNew),
                                          processOperator<Allocate>(kNewArray),
                                          processOperator<AllocateNoThrow>(kNewNoThrow),
                                          processOperator<AllocateNoThrow>(kNewArrayNoThrow)};
  return operators;
}

}  // namespace

void* operator new(std::size_t size) {
  if (platform::framework::allocationShouldFail()) throw std::bad_alloc();
  return process().single(size);
}

void* operator new[](std::size_t size) {
  if (platform::framework::allocationShouldFail()) throw std::bad_alloc();
  return process().array(size);
}

void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
  if (platform::framework::allocationShouldFail()) return nullptr;
  return process().singleNoThrow(size, tag);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  if (platform::framework::allocationShouldFail()) return nullptr;
  return process().arrayNoThrow(size, tag);
}
