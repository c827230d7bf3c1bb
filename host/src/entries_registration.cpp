// Entry points of start-up: registration and versions.
#include "entries.h"

namespace host::entries {
namespace {

// "LenB( s as string ) as integer": the length of a string in bytes.
int32_t lenB(StringRecord* string) {
  string = RuntimeCore::checked(string);
  return string ? string->length : 0;
}

bool isLenB(const Declaration& d) {
  return sameName(d.name, "LenB") && d.params.size() == 1 && !d.params[0].byRef &&
         d.params[0].type == TypeRef{TypeKind::String, {}, false} &&
         d.result == TypeRef{TypeKind::Integer, {}, false};
}

}  // namespace

void registerClass(RuntimeCore& core, records::Word* record) {
  core.registerClass(record);
}

int32_t registerMethod(RuntimeCore& core, records::Word* record) {
  core.registerGlobalMethod(record);
  return 0;
}

void registerPluginVersion(RuntimeCore& core, int32_t version) {
  core.notePluginVersion(version);
}

double getVersion(RuntimeCore& core) {
  return core.profile().version.value_or(0.0);
}

void* loadGlobalMethod(RuntimeCore&, const char* module, const char* declaration) {
  if (module || !declaration) return nullptr;
  try {
    if (isLenB(parseDeclaration(declaration))) return reinterpret_cast<void*>(&lenB);
  } catch (const DeclarationError&) {
  }
  return nullptr;
}

}  // namespace host::entries
