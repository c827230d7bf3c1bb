// ATSUI styles for the demo's commands, made through the plugin's ATSUStyleVXN
// class.
#pragma once

#include <host/host.h>

namespace fontdemo {

// A style object that owns a new style; throws when none can be made.
host::Object newStyle(host::Runtime& runtime);

}  // namespace fontdemo
