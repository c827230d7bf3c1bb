// Text between CFStrings and the catalogue's UTF-16 names.
#pragma once

#include <optional>
#include <string>

#include <CoreFoundation/CFString.h>

namespace platform::ats {

// The string's UTF-16 units; nullopt when ref is not a live CFString.
std::optional<std::u16string> stringUnits(CFStringRef ref);

// A new string the caller owns; NULL when it cannot be made.
CFStringRef newString(const std::u16string& units);

}  // namespace platform::ats
