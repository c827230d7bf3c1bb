// The CFString object: immutable UTF-16 text, plus the bytes it was made from
// when they can serve CFStringGetCStringPtr.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <CoreFoundation/CFString.h>

#include "cf/cf_object.h"

namespace platform::cf {

class String : public Object {
 public:
  static constexpr CFTypeID kTypeID = kStringTypeID;

  // A counted string, or (constant) an interned one that is never destroyed.
  String(std::u16string units, bool constant);

  const std::u16string& units() const { return units_; }

  // Keeps the zero-terminated bytes of a one-byte-unit encoding.
  void keepCString(std::string bytes, CFStringEncoding encoding);
  const char* cStringPtr(CFStringEncoding encoding) const;

 private:
  const std::u16string units_;
  std::optional<std::string> cString_;
  CFStringEncoding cStringEncoding_ = kCFStringEncodingInvalidId;
  bool cStringIsASCII_ = false;
};

// The UTF-16 text as bytes in the encoding, or nullopt when a character has no
// form in it or the encoding is unsupported.
std::optional<std::string> encodedBytes(const String& string, CFStringEncoding encoding);

// A live string's text in UTF-8; nullopt when ref is not a live CFString.
std::optional<std::string> utf8(CFStringRef ref);

// A new counted string from bytes in the encoding; nullptr when they are not
// valid in it.
CFStringRef createString(std::string_view bytes, CFStringEncoding encoding);

}  // namespace platform::cf
