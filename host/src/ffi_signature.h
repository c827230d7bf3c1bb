// Call signatures for libffi, built from parsed declarations or from C++ types.
#pragma once

#include <ffi.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "host/declaration.h"

namespace host {

// The ffi type of one value as it crosses to or from a plugin function.
ffi_type* ffiTypeOf(const TypeRef& type, bool byRef = false);

// A prepared cif with the argument types it points to.
class FfiSignature {
 public:
  FfiSignature(ffi_type* result, std::vector<ffi_type*> args);
  FfiSignature(const FfiSignature&) = delete;
  FfiSignature& operator=(const FfiSignature&) = delete;

  ffi_cif* cif() { return &cif_; }
  size_t argCount() const { return args_.size(); }

 private:
  ffi_cif cif_{};
  std::vector<ffi_type*> args_;
};

template <typename T>
ffi_type* ffiTypeOfNative() {
  if constexpr (std::is_void_v<T>) {
    return &ffi_type_void;
  } else if constexpr (std::is_pointer_v<T>) {
    return &ffi_type_pointer;
  } else if constexpr (std::is_same_v<T, double>) {
    return &ffi_type_double;
  } else if constexpr (std::is_same_v<T, float>) {
    return &ffi_type_float;
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
    return std::is_signed_v<T> ? &ffi_type_sint8 : &ffi_type_uint8;
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 2) {
    return std::is_signed_v<T> ? &ffi_type_sint16 : &ffi_type_uint16;
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) {
    return std::is_signed_v<T> ? &ffi_type_sint32 : &ffi_type_uint32;
  } else {
    static_assert(sizeof(T) == 0, "no ffi type for this C++ type");
  }
}

// libffi widens integral results narrower than a register to ffi_arg.
template <typename T>
void storeFfiResult(void* slot, T value) {
  if constexpr (std::is_integral_v<T> && sizeof(T) < sizeof(ffi_arg)) {
    if constexpr (std::is_signed_v<T>) {
      *static_cast<ffi_sarg*>(slot) = value;
    } else {
      *static_cast<ffi_arg*>(slot) = value;
    }
  } else {
    *static_cast<T*>(slot) = value;
  }
}

}  // namespace host
