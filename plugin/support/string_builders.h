// Host strings made from bytes in an encoding, and host strings turned into
// the forms the font services take: length-prefixed MacRoman, CFStrings.
#pragma once

#include <cstdint>

#include <CoreFoundation/CoreFoundation.h>

#include "bridge/plugin_records.h"

// A new host string owned by the caller, or null for no data or a length
// outside 1 to 0x7FFFFFFE. UTF-16 and UTF-32 come back as UTF-8 strings.
REALstring REALBuildUnicodeString(const void* data, int64_t length, uint32_t encoding);

// The string's first 255 MacRoman bytes, length-prefixed, without a terminator.
void PutSystemString(unsigned char out[256], REALstring string);

// A CFString the caller releases, or null.
CFStringRef RBString2CFString(REALstring string);
// A new UTF-8 host string owned by the caller, or null (also for an empty
// CFString). The argument is not released.
REALstring CFString2RBString(CFStringRef string);
