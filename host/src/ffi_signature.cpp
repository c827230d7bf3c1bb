#include "ffi_signature.h"

#include "host/errors.h"

namespace host {

ffi_type* ffiTypeOf(const TypeRef& type, bool byRef) {
  if (byRef || type.isArray) return &ffi_type_pointer;
  switch (type.kind) {
    case TypeKind::Void:
      return &ffi_type_void;
    case TypeKind::Integer:
      return &ffi_type_sint32;
    case TypeKind::Boolean:
      return &ffi_type_uint8;
    case TypeKind::Double:
      return &ffi_type_double;
    case TypeKind::Single:
      return &ffi_type_float;
    case TypeKind::Color:
      return &ffi_type_uint32;
    case TypeKind::String:
    case TypeKind::MemoryBlock:
    case TypeKind::FolderItem:
    case TypeKind::Object:
      return &ffi_type_pointer;
  }
  return &ffi_type_void;
}

FfiSignature::FfiSignature(ffi_type* result, std::vector<ffi_type*> args) : args_(std::move(args)) {
  if (ffi_prep_cif(&cif_, FFI_DEFAULT_ABI, static_cast<unsigned>(args_.size()), result,
                   args_.data()) != FFI_OK) {
    throw HostError("libffi cannot prepare a call signature");
  }
}

}  // namespace host
