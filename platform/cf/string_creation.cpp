// Creating CFStrings from UTF-16 units and from C strings.
#include <cstring>

#include <CoreFoundation/CFString.h>
#include <PlatformTestControls.h>

#include "cf/cf_string.h"
#include "cf/string_encoding_units.h"

namespace {

// Bytes before the terminator, which is one whole code unit of zero bytes.
size_t terminatedLength(const char* cString, size_t unitBytes) {
  // Steps by whole units, so a zero byte inside a unit does not end the text: with two-byte units,
  // the bytes 61 00 62 00 00 00 give 4. The caller must supply a full zero unit, as nothing else
  // stops the scan.
  size_t length = 0;
  while (true) {
    bool zero = true;
    for (size_t i = 0; i < unitBytes && zero; ++i) zero = cString[length + i] == 0;
    if (zero) return length;
    length += unitBytes;
  }
}

}  // namespace

extern "C" {

CFTypeID CFStringGetTypeID(void) {
  return platform::cf::String::kTypeID;
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
  if (PlatformForcedStatus("CFStringCreateWithCharacters") != noErr) return nullptr;
  // A null pointer is accepted only together with a count of zero, which makes an empty string.
  if (numChars < 0 || (chars == nullptr && numChars != 0)) return nullptr;
  std::u16string units(static_cast<size_t>(numChars), u'\0');
  if (numChars != 0) std::memcpy(units.data(), chars, units.size() * sizeof(UniChar));
  // The units are stored as given, without validation. No original bytes are kept, so
  // CFStringGetCStringPtr returns null for such a string.
  return static_cast<CFStringRef>(
      platform::cf::publish(new platform::cf::String(std::move(units), false)));
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding) {
  if (PlatformForcedStatus("CFStringCreateWithCString") != noErr) return nullptr;
  if (cStr == nullptr) return nullptr;
  const size_t length = terminatedLength(cStr, platform::cf::codeUnitBytes(encoding));
  return platform::cf::createString(std::string_view(cStr, length), encoding);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation) {
  if (PlatformForcedStatus("CFStringCreateWithBytes") != noErr) return nullptr;
  if (isExternalRepresentation) return nullptr;  // byte-order marks are not read
  if (numBytes < 0 || (bytes == nullptr && numBytes != 0)) return nullptr;
  // Gives an empty input a valid address, so the converter is never handed a null pointer even
  // when bytes is null.
  static const char kNoBytes = 0;
  const char* start = numBytes != 0 ? reinterpret_cast<const char*>(bytes) : &kNoBytes;
  return platform::cf::createString(std::string_view(start, static_cast<size_t>(numBytes)),
                                    encoding);
}

}  // extern "C"
