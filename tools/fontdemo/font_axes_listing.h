// A variable font's axes and named instances as tables, for `fontdemo
// metrics`; nothing for a font without variations.
#pragma once

#include <host/host.h>

#include <ostream>

namespace fontdemo {

void printAxesAndInstances(host::Runtime& runtime, host::Object& font, std::ostream& out);

}  // namespace fontdemo
