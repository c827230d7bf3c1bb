// Text conversions over every supported encoding: input bytes in one encoding
// converted to another, read back through UTF-8 to check that nothing was
// lost, and CFStrings made from and written into buffers of exactly the size
// that the bytes and the text need.
#include <CoreFoundation/CoreFoundation.h>
#include <PlatformTestControls.h>
#include <TextEncodingConversion.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kUTF8 = 0x08000100;

// Every encoding value that the conversions support: bases with their
// variants, and the Unicode formats.
const std::vector<uint32_t>& supportedEncodings() {
  static const std::vector<uint32_t> encodings = [] {
    std::vector<uint32_t> found;
    for (uint32_t base = 0; base < 0xC00; ++base) {
      for (uint32_t variant = 0; variant < 4; ++variant) {
        const uint32_t formats = base == 0x100 ? 9 : 1;
        for (uint32_t format = 0; format < formats; ++format) {
          const uint32_t encoding = base | variant << 16 | format << 26;
          if (platform::encodings::isSupported(encoding)) found.push_back(encoding);
        }
      }
    }
    return found;
  }();
  return encodings;
}

void check(bool condition) {
  if (!condition) std::abort();
}

void convertBetween(const std::string& bytes, uint32_t from, uint32_t to) {
  const std::optional<std::string> converted = platform::encodings::convert(bytes, from, to);
  if (!converted) return;
  // What the input says must be what the output says: nothing dropped.
  const std::optional<std::string> said = platform::encodings::convert(bytes, from, kUTF8);
  const std::optional<std::string> heard = platform::encodings::convert(*converted, to, kUTF8);
  check(said.has_value() && heard.has_value() && *said == *heard);
}

void throughCFString(const std::string& bytes, CFStringEncoding encoding) {
  // An exact copy of the bytes on the heap: a read past them is caught.
  std::vector<UInt8> exact(bytes.begin(), bytes.end());
  CFStringRef string = CFStringCreateWithBytes(nullptr, exact.empty() ? nullptr : exact.data(),
                                               static_cast<CFIndex>(exact.size()), encoding, false);
  if (string == nullptr) return;
  const std::optional<std::string> expected = platform::encodings::convert(bytes, encoding, kUTF8);
  check(expected.has_value());
  // Exactly the bytes and the terminator fit; one byte fewer does not.
  std::vector<char> buffer(expected->size() + 1);
  check(CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kUTF8));
  check(std::string(buffer.data(), expected->size()) == *expected);
  if (expected->find('\0') == std::string::npos && !expected->empty()) {
    std::vector<char> short_(expected->size());
    check(!CFStringGetCString(string, short_.data(), static_cast<CFIndex>(short_.size()), kUTF8));
  }
  const CFIndex length = CFStringGetLength(string);
  std::vector<UniChar> units(static_cast<size_t>(length));
  if (length > 0) CFStringGetCharacters(string, CFRangeMake(0, length), units.data());
  CFRelease(string);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::vector<uint32_t>& encodings = supportedEncodings();
  const uint32_t from = encodings[data[0] % encodings.size()];
  const uint32_t to = encodings[data[1] % encodings.size()];
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  convertBetween(bytes, from, to);
  throughCFString(bytes, from);
  check(PlatformLiveObjectCount("CF") == 0);
  return 0;
}
