// An executable libffi closure: a C function pointer whose calls reach a
// handler together with a context pointer.
#pragma once

#include <ffi.h>

#include <memory>
#include <utility>
#include <vector>

#include "ffi_signature.h"

namespace host {

class FfiClosure {
 public:
  using Handler = void (*)(ffi_cif* cif, void* result, void** args, void* context);

  FfiClosure(ffi_type* result, std::vector<ffi_type*> args, Handler handler, void* context);
  ~FfiClosure();
  FfiClosure(const FfiClosure&) = delete;
  FfiClosure& operator=(const FfiClosure&) = delete;

  void* code() const { return code_; }

 private:
  FfiSignature signature_;
  ffi_closure* closure_ = nullptr;
  void* code_ = nullptr;
};

// A closure that calls Fn(context, args...) for a C++ function of fixed
// signature R Fn(Context&, A...). Fn must not throw.
template <auto Fn>
struct NativeClosure;

template <typename Context, typename R, typename... A, R (*Fn)(Context&, A...)>
struct NativeClosure<Fn> {
  // `context` resolves to the object Fn runs on, or null when there is none;
  // the call then does nothing and answers zero.
  using Locate = Context* (*)(void* context);

  template <Locate locate>
  static std::unique_ptr<FfiClosure> make(void* context) {
    return std::make_unique<FfiClosure>(ffiTypeOfNative<R>(),
                                        std::vector<ffi_type*>{ffiTypeOfNative<A>()...},
                                        &handle<locate>, context);
  }

 private:
  template <Locate locate>
  static void handle(ffi_cif*, void* result, void** args, void* context) {
    call(locate(context), result, args, std::index_sequence_for<A...>{});
  }

  template <size_t... I>
  static void call(Context* target, void* result, void** args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      if (target) Fn(*target, *static_cast<A*>(args[I])...);
    } else {
      storeFfiResult<R>(result, target ? Fn(*target, *static_cast<A*>(args[I])...) : R{});
    }
  }
};

}  // namespace host
