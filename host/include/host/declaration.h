// Parsed form of the member declarations that plugins register
// ("SetRunStyle(style as ATSUStyleVXN, iRunStart as integer) as integer",
// "Tracking as double", "GetTabs(iMaxTabCount as integer = 100) as ATSUTabVXN()").
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class TypeKind {
  Void,
  Integer,
  Boolean,
  Double,
  Single,
  Color,
  String,
  MemoryBlock,
  FolderItem,
  Object,  // any class; TypeRef::className names it
};

struct TypeRef {
  TypeKind kind = TypeKind::Void;
  std::string className;  // as spelled in the declaration, for TypeKind::Object
  bool isArray = false;   // "tabs() as ATSUTabVXN", "as ATSUTabVXN()"

  bool operator==(const TypeRef& other) const {
    return kind == other.kind && className == other.className && isArray == other.isArray;
  }
};

struct Parameter {
  std::string name;
  TypeRef type;
  bool byRef = false;
  std::optional<std::string> defaultValue;  // literal text after '=', trimmed
};

struct Declaration {
  std::string name;
  std::vector<Parameter> params;
  TypeRef result;  // Void when the declaration has no "as" result

  size_t requiredParams() const;
};

struct Constant {
  std::string name;
  std::string value;  // literal text after '='
};

class DeclarationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Type names are case-insensitive ("String", "string", "FolderItem").
TypeRef parseTypeName(std::string_view name);
Declaration parseDeclaration(std::string_view text);
Constant parseConstant(std::string_view text);  // "kLeftTab = 0"
std::string typeName(const TypeRef& type);

}  // namespace host
