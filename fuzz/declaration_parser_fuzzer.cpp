// The host runtime's parser of member declarations, constants and type names,
// over arbitrary text: a parse succeeds or throws DeclarationError, and a
// type name that parses reads back as itself.
#include <host/declaration.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const host::Declaration declaration = host::parseDeclaration(text);
    if (declaration.requiredParams() > declaration.params.size()) std::abort();
    for (const host::Parameter& parameter : declaration.params) {
      if (!(host::parseTypeName(host::typeName(parameter.type)) == parameter.type)) std::abort();
    }
  } catch (const host::DeclarationError&) {
  }
  try {
    host::parseConstant(text);
  } catch (const host::DeclarationError&) {
  }
  try {
    const host::TypeRef type = host::parseTypeName(text);
    if (!(host::parseTypeName(host::typeName(type)) == type)) std::abort();
  } catch (const host::DeclarationError&) {
  }
  return 0;
}
