#include "demo_styles.h"

#include <stdexcept>

namespace fontdemo {
namespace {

// Name-table codes: the full name, then the family name, in Mac Roman English.
constexpr int32_t kFullNameCode = 4;
constexpr int32_t kFamilyNameCode = 1;
constexpr int32_t kMacintoshPlatform = 1;

}  // namespace

int32_t fontIDNamed(host::Runtime& runtime, const std::string& name) {
  for (int32_t code : {kFullNameCode, kFamilyNameCode}) {
    const int32_t id =
        runtime.callGlobal("ATSUFindFontFromNameVXN", {name, code, kMacintoshPlatform, 0, 0})
            .asInteger();
    if (id != 0) return id;
  }
  throw std::invalid_argument("no font named \"" + name + "\"");
}

host::Object newStyle(host::Runtime& runtime) {
  host::Object style = runtime.create("ATSUStyleVXN");
  style.call("Create");
  requireSuccess(style, "Create");
  return style;
}

void requireSuccess(const host::Object& object, const std::string& what) {
  const int32_t status = object.get("Lasterror").asInteger();
  if (status != 0) {
    throw std::runtime_error(what + " failed with status " + std::to_string(status));
  }
}

}  // namespace fontdemo
