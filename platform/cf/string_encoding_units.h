// Sizes of the code units of CFStringEncodings, as C strings use them.
#pragma once

#include <cstddef>

#include <CoreFoundation/CFString.h>

namespace platform::cf {

// Bytes of one code unit, and so of a C string's terminator: 2 in the UTF-16
// forms, 4 in the UTF-32 forms, else 1.
size_t codeUnitBytes(CFStringEncoding encoding);

// The most bytes that one UTF-16 unit takes in the encoding.
size_t maxBytesPerUTF16Unit(CFStringEncoding encoding);

}  // namespace platform::cf
