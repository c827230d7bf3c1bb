/*
 * Stores text as UTF-16 and converts at the edges: createString decodes incoming bytes,
 * encodedBytes encodes them again on request. Strings made from an encoding with one-byte units
 * also keep their original bytes, which cStringPtr can hand out without converting. A string is
 * published only after those bytes are in place, so other threads never see it change.
 */
#include "cf/cf_string.h"

#include <algorithm>

#include <TextEncodingConversion.h>

#include "cf/string_encoding_units.h"
#include "framework/live_objects.h"

namespace platform::cf {
namespace {

std::atomic<uint32_t>& liveStrings = liveObjectCounter("CFString");

bool isASCII(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Encodings in which ASCII text has the same bytes as in ASCII.
bool extendsASCII(CFStringEncoding encoding) {
  // The mask drops the upper bits, so the range checks accept variants of an encoding, while the
  // named encodings must match in full.
  const CFStringEncoding base = encoding & 0xFFFF;
  return encoding == kCFStringEncodingMacRoman || encoding == kCFStringEncodingASCII ||
         encoding == kCFStringEncodingUTF8 || (base >= 0x201 && base <= 0x210) ||
         (base >= 0x500 && base <= 0x508);
}

}  // namespace

String::String(std::u16string units, bool constant)
    : Object(kTypeID, constant ? nullptr : &liveStrings), units_(std::move(units)) {}

// Must run before the string is published: nothing here locks, and a later call would invalidate
// pointers from cStringPtr.
void String::keepCString(std::string bytes, CFStringEncoding encoding) {
  cStringIsASCII_ = isASCII(bytes);
  cString_ = std::move(bytes);
  cStringEncoding_ = encoding;
}

const char* String::cStringPtr(CFStringEncoding encoding) const {
  if (!cString_) return nullptr;
  // Bytes kept as UTF-8 for "abc" also serve a MacRoman request, since pure ASCII is the same in
  // both; with an accented letter only the original encoding matches. The pointer belongs to the
  // string and lives as long as it does.
  if (encoding == cStringEncoding_ || (cStringIsASCII_ && extendsASCII(encoding))) {
    return cString_->c_str();
  }
  return nullptr;
}

std::optional<std::string> encodedBytes(const String& string, CFStringEncoding encoding) {
  const std::u16string& units = string.units();
  const std::string_view bytes(reinterpret_cast<const char*>(units.data()),
                               units.size() * sizeof(char16_t));
  return encodings::convert(bytes, kCFStringEncodingUnicode, encoding);
}

std::optional<std::string> utf8(CFStringRef ref) {
  const String* string = findAs<String>(ref);
  if (string == nullptr) return std::nullopt;
  return encodedBytes(*string, kCFStringEncodingUTF8);
}

CFStringRef createString(std::string_view bytes, CFStringEncoding encoding) {
  // A trailing part of a code unit is not text; the converter must not be
  // asked to look for the rest of it.
  if (bytes.size() % codeUnitBytes(encoding) != 0) return nullptr;
  std::optional<std::string> utf16 = encodings::convert(bytes, encoding, kCFStringEncodingUnicode);
  if (!utf16) return nullptr;
  std::u16string units(utf16->size() / sizeof(char16_t), u'\0');
  // Copied bytewise into char16_t storage, because the converter's std::string promises no
  // alignment for 16-bit units.
  std::copy(utf16->begin(), utf16->begin() + units.size() * sizeof(char16_t),
            reinterpret_cast<char*>(units.data()));
  auto* string = new String(std::move(units), false);
  if (codeUnitBytes(encoding) == 1) string->keepCString(std::string(bytes), encoding);
  return static_cast<CFStringRef>(publish(string));
}

}  // namespace platform::cf
