/*
 * Pairs a handler and its context with executable memory from libffi, held from construction to
 * destruction.
 */
#include "ffi_closure.h"

#include "host/errors.h"

namespace host {

FfiClosure::FfiClosure(ffi_type* result, std::vector<ffi_type*> args, Handler handler,
                       void* context)
    : signature_(result, std::move(args)) {
  // libffi gives two addresses: closure_ to write and free, code_ to call.
  closure_ = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &code_));
  if (!closure_ ||
      ffi_prep_closure_loc(closure_, signature_.cif(), handler, context, code_) != FFI_OK) {
    // The destructor does not run when a constructor throws, so the memory is freed here.
    if (closure_) ffi_closure_free(closure_);
    throw HostError("libffi cannot make a closure");
  }
}

FfiClosure::~FfiClosure() {
  ffi_closure_free(closure_);
}

}  // namespace host
