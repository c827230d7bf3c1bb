// ATSUI styles for the demo's commands, made and filled through the plugin's
// ATSUStyleVXN class.
#pragma once

#include <host/host.h>

#include <string>

namespace fontdemo {

// The ATSUI font ID of the font with this full name, else of the family with
// this name; throws when there is neither.
int32_t fontIDNamed(host::Runtime& runtime, const std::string& name);

// A style object that owns a new style; throws when none can be made.
host::Object newStyle(host::Runtime& runtime);

// Throws, naming the property, when the object's last call failed.
void requireSuccess(const host::Object& object, const std::string& what);

}  // namespace fontdemo
