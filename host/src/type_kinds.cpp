/*
 * Keeps one row of traits for each kind of value and finds it by kind or by declared name. The
 * table is built and checked at the first lookup, and later calls share it. References and
 * pointers to its rows therefore stay good until the program's statics are destroyed.
 */
#include "type_kinds.h"

#include <stdexcept>
#include <vector>

#include "names.h"

namespace host {
namespace {

// The rows stand in the order of TypeKind, so that a kind is its row's index.
std::vector<TypeTraits> inKindOrder(std::vector<TypeTraits> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // With the Double and Single rows swapped, index 3 would hold Single, whose value is 4, and
    // the first lookup would throw instead of giving a double a width of 4.
    if (static_cast<size_t>(rows[i].kind) != i) throw std::logic_error("TypeTraits out of order");
  }
  return rows;
}

const std::vector<TypeTraits>& rows() {
  // clang-format off
  static const std::vector<TypeTraits> kRows = inKindOrder({
      // kind               name           ffi                width  reference  zero
      {TypeKind::Void,        "void",        &ffi_type_void,    0,     false,     Value()},
      {TypeKind::Integer,     "integer",     &ffi_type_sint32,  4,     false,     Value(int32_t{0})},
      {TypeKind::Boolean,     "boolean",     &ffi_type_uint8,   1,     false,     Value(false)},
      {TypeKind::Double,      "double",      &ffi_type_double,  8,     false,     Value(0.0)},
      {TypeKind::Single,      "single",      &ffi_type_float,   4,     false,     Value(0.0f)},
      {TypeKind::Color,       "color",       &ffi_type_uint32,  4,     false,     Value(Color{})},
      {TypeKind::String,      "string",      &ffi_type_pointer, 4,     false,     Value()},
      {TypeKind::MemoryBlock, "memoryblock", &ffi_type_pointer, 4,     true,      Value()},
      {TypeKind::FolderItem,  "folderitem",  &ffi_type_pointer, 4,     true,      Value()},
      {TypeKind::Object,      nullptr,       &ffi_type_pointer, 4,     true,      Value()},
  });
  // clang-format on
  return kRows;
}

}  // namespace

const TypeTraits& traitsOf(TypeKind kind) {
  // A value past the last row makes at() throw std::out_of_range.
  return rows().at(static_cast<size_t>(kind));
}

const TypeTraits* builtinTypeNamed(std::string_view name) {
  for (const TypeTraits& row : rows()) {
    const bool builtin = row.kind != TypeKind::Void && row.kind != TypeKind::Object;
    // The flag is tested first, so the null name in the Object row never reaches sameName.
    if (builtin && sameName(row.name, name)) return &row;
  }
  return nullptr;
}

}  // namespace host
