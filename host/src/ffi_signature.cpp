/*
 * Maps declared types to libffi's and prepares the cif that calls and closures share.
 */
#include "ffi_signature.h"

#include "host/errors.h"
#include "type_kinds.h"

namespace host {

ffi_type* ffiTypeOf(const TypeRef& type, bool byRef) {
  // References and arrays cross as pointers, whatever their element type.
  if (byRef || type.isArray) return &ffi_type_pointer;
  return traitsOf(type.kind).ffi;
}

FfiSignature::FfiSignature(ffi_type* result, std::vector<ffi_type*> args) : args_(std::move(args)) {
  // The cif keeps the pointer to args_'s storage, so args_ must not change afterwards.
  if (ffi_prep_cif(&cif_, FFI_DEFAULT_ABI, static_cast<unsigned>(args_.size()), result,
                   args_.data()) != FFI_OK) {
    throw HostError("libffi cannot prepare a call signature");
  }
}

}  // namespace host
