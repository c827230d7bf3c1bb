// Status numbers by name and meaning, for a program's messages.
#pragma once

#include <cstdint>
#include <string>

#include "host/object.h"

namespace host {

// What a plugin object's Lasterror reads when its member made no call of the
// font services, or could not make one.
constexpr int32_t kNoCallMade = -1;

// The status's published name ("kATSUInvalidFontErr"), "no call made" for
// kNoCallMade, or the number for a status nobody publishes.
std::string statusName(int32_t status);

// "kATSUInvalidFontErr (-8796): invalid or unknown font"; "status 1234" for a
// status nobody publishes.
std::string describeStatus(int32_t status);

// Throws HostError when the object's Lasterror is not 0, naming the object's
// class, what the program was doing and the status:
// "ATSUTextLayoutVXN DrawText: kATSUInvalidTextLayoutErr (-8790): invalid text layout".
void requireNoError(const Object& object, const std::string& what);

}  // namespace host
