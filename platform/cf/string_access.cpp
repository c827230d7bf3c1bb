// Reading CFStrings: length, units, and the text in other encodings.
#include <climits>
#include <cstring>

#include <CoreFoundation/CFString.h>
#include <PlatformTestControls.h>
#include <TextEncodingConversion.h>

#include "cf/cf_string.h"
#include "cf/string_encoding_units.h"

using platform::cf::findAs;
using platform::cf::String;

extern "C" {

// Counts UTF-16 units, not characters: one outside the Basic Multilingual Plane counts as 2.
CFIndex CFStringGetLength(CFStringRef theString) {
  const String* string = findAs<String>(theString);
  return string == nullptr ? 0 : static_cast<CFIndex>(string->units().size());
}

void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar* buffer) {
  const String* string = findAs<String>(theString);
  if (string == nullptr || buffer == nullptr) return;
  const CFIndex length = static_cast<CFIndex>(string->units().size());
  // Subtracting instead of adding location and length avoids signed overflow. With 5 units,
  // location 3 and length 3 fail because 3 > 5 - 3, and nothing is written.
  if (range.location < 0 || range.length < 0 || range.location > length ||
      range.length > length - range.location) {
    return;
  }
  std::memcpy(buffer, string->units().data() + range.location,
              static_cast<size_t>(range.length) * sizeof(UniChar));
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding) {
  if (PlatformForcedStatus("CFStringGetCString") != noErr) return false;
  const String* string = findAs<String>(theString);
  if (string == nullptr || buffer == nullptr || bufferSize <= 0) return false;
  const std::optional<std::string> bytes = platform::cf::encodedBytes(*string, encoding);
  if (!bytes) return false;
  const size_t terminator = platform::cf::codeUnitBytes(encoding);
  // The terminator is one whole code unit: "abc" needs 3 + 1 = 4 bytes in UTF-8. Text that does
  // not fit is refused before the buffer is touched, never truncated.
  if (bytes->size() + terminator > static_cast<size_t>(bufferSize)) return false;
  std::memcpy(buffer, bytes->data(), bytes->size());
  std::memset(buffer + bytes->size(), 0, terminator);
  return true;
}

const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding) {
  const String* string = findAs<String>(theString);
  // Null is an ordinary answer here, given when no kept bytes suit the encoding; callers then need
  // CFStringGetCString.
  return string == nullptr ? nullptr : string->cStringPtr(encoding);
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  if (length < 0 || !platform::encodings::isSupported(encoding)) return kCFNotFound;
  const CFIndex perUnit = static_cast<CFIndex>(platform::cf::maxBytesPerUTF16Unit(encoding));
  // Dividing first detects a product that would overflow. The result leaves out the terminator: 10
  // units in UTF-8 give 10 * 3 = 30, so a buffer for CFStringGetCString needs one code unit more.
  if (length > LONG_MAX / perUnit) return kCFNotFound;
  return length * perUnit;
}

}  // extern "C"
