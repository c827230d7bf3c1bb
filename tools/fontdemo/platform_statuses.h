// The platform's result codes by name and meaning, for messages.
//
// fontdemo is a host program: it reaches the font services only through the
// host runtime and the plugin, and it does not include the platform's headers.
// So the codes it names, like the tags and constants elsewhere in the demo,
// are its own copies of the published values.
#pragma once

#include <cstdint>
#include <string>

namespace fontdemo {

struct PlatformStatus {
  int32_t code;
  const char* name;
  const char* meaning;
};

// The published entry for the code; nullptr for a code it does not know.
const PlatformStatus* findPlatformStatus(int32_t code);

// "kATSUInvalidAttributeValueErr (-8797): invalid attribute value", or
// "status 1234" for a code the table does not know.
std::string describeStatus(int32_t code);

}  // namespace fontdemo
