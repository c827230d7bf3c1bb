#include "support/string_builders.h"

#include <cstdint>
#include <cstring>

#include <CoreServices/TextCommon.h>

#include "bridge/host_services.h"
#include "bridge/plugin_entry.h"
#include "support/runtime_services.h"
#include "support/string_views.h"

namespace {

constexpr int64_t kLongestHostString = 0x7FFFFFFE;
// UTF-32 input up to this many bytes is converted on the stack.
constexpr int64_t kStackUTF32Bytes = 799;
// CFStrings shorter than this many units are converted on the stack; 600 bytes
// hold the UTF-8 form of 99 UTF-16 units, plus the terminator.
constexpr CFIndex kStackCFStringUnits = 100;
constexpr CFIndex kStackUTF8Bytes = 600;
constexpr CFIndex kUTF8BytesPerUnit = 6;

// A UTF-16 host string converted to UTF-8; the UTF-16 string is given up.
REALstring UTF8FromUTF16HostString(REALstring utf16) {
  REALSetStringEncoding(utf16, kREALUTF16Encoding);
  REALstring utf8 = REALConvertString(utf16, kREALUTF8Encoding);
  REALUnlockString(utf16);
  return utf8;
}

// UTF-32 units to UTF-16, with surrogate pairs for characters above U+FFFF;
// units that are no Unicode scalar value become U+FFFD. Returns the units
// written; `out` holds at least twice as many units as `in`.
size_t UTF16FromUTF32(const uint32_t* in, size_t count, uint16_t* out) {
  size_t written = 0;
  for (size_t i = 0; i < count; ++i) {
    uint32_t c;
    std::memcpy(&c, in + i, sizeof c);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      out[written++] = static_cast<uint16_t>(0xD800 | (c >> 10));
      out[written++] = static_cast<uint16_t>(0xDC00 | (c & 0x3FF));
    } else {
      out[written++] = static_cast<uint16_t>(c);
    }
  }
  return written;
}

REALstring BuildFromUTF32(const void* data, int64_t length) {
  const size_t units = static_cast<size_t>(length / 4);
  // Worst case: every character needs a surrogate pair.
  uint16_t stackBuffer[2 * (kStackUTF32Bytes / 4) + 2];
  uint16_t* buffer = stackBuffer;
  if (length > kStackUTF32Bytes) {
    buffer = static_cast<uint16_t*>(AllocateClearMemory(static_cast<int64_t>(units) * 4 + 4));
    if (buffer == nullptr) return nullptr;
  }
  const size_t written = UTF16FromUTF32(static_cast<const uint32_t*>(data), units, buffer);
  REALstring utf16 = originalREALBuildString(buffer, static_cast<int32_t>(written * 2));
  REALstring result = utf16 != nullptr ? UTF8FromUTF16HostString(utf16)
                                       : REALConvertString(nullptr, kREALUTF8Encoding);
  if (buffer != stackBuffer) FreeMemoryNow(buffer);
  return result;
}

REALstring StringFromCFBuffer(CFStringRef string, char* buffer, CFIndex size) {
  if (!CFStringGetCString(string, buffer, size, kCFStringEncodingUTF8)) return nullptr;
  return REALBuildUnicodeString(buffer, static_cast<int64_t>(std::strlen(buffer)),
                                kREALUTF8Encoding);
}

}  // namespace

REALstring REALBuildUnicodeString(const void* data, int64_t length, uint32_t encoding) {
  if (data == nullptr || length < 1 || length > kLongestHostString) return nullptr;
  if (encoding == kREALUTF32Encoding) return BuildFromUTF32(data, length);
  REALstring string = originalREALBuildString(data, static_cast<int32_t>(length));
  if (string == nullptr) return nullptr;
  if (encoding == kREALUTF16Encoding) return UTF8FromUTF16HostString(string);
  REALSetStringEncoding(string, encoding);
  return string;
}

void PutSystemString(unsigned char out[256], REALstring string) {
  rbText text(string);
  out[0] = 0;
  const int32_t length = text.LengthMacRoman();
  const int32_t kept = length < 255 ? length : 255;
  std::memcpy(out + 1, text.GetMacRoman(), static_cast<size_t>(kept));
  out[0] = static_cast<unsigned char>(kept);
}

CFStringRef RBString2CFString(REALstring string) {
  if (string == nullptr) return nullptr;
  if (rbversion_rbversion >= kNewerCFStringHost) {
    if (CFStringRef copy = REALCopyStringCFString(string)) return copy;
  }
  if (CFStringRef copy = REALGetStringCFString(string, false)) return copy;
  uint32_t encoding = REALGetStringEncoding(string);
  if (encoding == kREALRawBytesEncoding) encoding = kREALMacRomanEncoding;
  rbData bytes(string);
  if (bytes.data == nullptr) return nullptr;  // no bytes could be had
  if (encoding == kREALUTF16Encoding) {
    return CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(bytes.data),
        static_cast<CFIndex>(static_cast<uint32_t>(bytes.length) / 2));
  }
  // Text in units wider than a byte (UTF-16 and UTF-32 in either byte order,
  // of any Unicode version) is taken by its length: a host string is followed
  // by four zero bytes, which end UTF-32 text as a C string only when its
  // length is a whole number of units.
  if (GetTextEncodingCodeUnitSize(encoding) > 1) {
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(bytes.data),
                                   static_cast<CFIndex>(static_cast<uint32_t>(bytes.length)),
                                   encoding, false);
  }
  return CFStringCreateWithCString(nullptr, bytes.data, encoding);
}

REALstring CFString2RBString(CFStringRef string) {
  if (string == nullptr) return nullptr;
  const CFIndex units = CFStringGetLength(string);
  if (units <= 0) return nullptr;
  if (units < kStackCFStringUnits) {
    char buffer[kStackUTF8Bytes + 1] = {};
    return StringFromCFBuffer(string, buffer, kStackUTF8Bytes);
  }
  const int64_t size = int64_t{kUTF8BytesPerUnit} * units;
  if (size > INT32_MAX) return nullptr;
  auto* buffer = static_cast<char*>(AllocateClearMemory(size));
  if (buffer == nullptr) return nullptr;
  REALstring result = StringFromCFBuffer(string, buffer, static_cast<CFIndex>(size));
  FreeMemoryNow(buffer);
  return result;
}
