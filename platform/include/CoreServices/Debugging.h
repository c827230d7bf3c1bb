// The names and meanings of result codes, for messages.
#pragma once

#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// The name under which the code is published ("kATSUInvalidFontErr" for
// -8796); "" for a code the platform does not publish. The text is static.
const char* GetMacOSStatusErrorString(OSStatus err);

// What the code means ("invalid or unknown font"); "" for a code the platform
// does not publish. The text is static.
const char* GetMacOSStatusCommentString(OSStatus err);

#ifdef __cplusplus
}
#endif
