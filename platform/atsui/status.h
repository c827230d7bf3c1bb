// Statuses of the published error enumerations (which are distinct unnamed
// enums in C++) chosen by a condition.
#pragma once

#include <MacTypes.h>

namespace platform::atsui {

inline OSStatus okOr(bool succeeded, OSStatus failure) {
  return succeeded ? OSStatus{noErr} : failure;
}

}  // namespace platform::atsui
