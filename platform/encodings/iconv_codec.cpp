#include "iconv_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <iconv.h>

namespace platform::encodings::detail {
namespace {

// Code points cross between the codecs as UTF-32 in the processor's order, so
// that iconv's units are the text's own bytes.
constexpr const char* kPivot = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "UTF-32LE" : "UTF-32BE";

class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Opening a converter costs far more than converting a name or a line of
// text, so each thread keeps the converters it opened, reset before each use.
const IconvHandle& converter(const char* to, const char* from) {
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<IconvHandle>> opened;
  std::unique_ptr<IconvHandle>& handle = opened[{to, from}];
  if (!handle) handle = std::make_unique<IconvHandle>(to, from);
  if (handle->valid()) iconv(handle->get(), nullptr, nullptr, nullptr, nullptr);
  return *handle;
}

// Fails on invalid or incomplete input, on a character that `to` cannot hold,
// and on any conversion that iconv reports as irreversible (a lossy mapping).
std::optional<std::string> runIconv(const char* to, const char* from, std::string_view input) {
  const IconvHandle& handle = converter(to, from);
  if (!handle.valid()) return std::nullopt;

  static char empty = 0;
  char* in = input.empty() ? &empty : const_cast<char*>(input.data());
  size_t inLeft = input.size();
  std::string out(input.size() + 16, '\0');
  size_t written = 0;
  bool flushing = false;  // the final call that returns a stateful encoder to its initial state
  while (true) {
    char* outPtr = out.data() + written;
    size_t outLeft = out.size() - written;
    size_t result = flushing ? iconv(handle.get(), nullptr, nullptr, &outPtr, &outLeft)
                             : iconv(handle.get(), &in, &inLeft, &outPtr, &outLeft);
    written = out.size() - outLeft;
    if (result == static_cast<size_t>(-1)) {
      if (errno != E2BIG) return std::nullopt;  // EILSEQ, or EINVAL for an incomplete end
      out.resize(out.size() * 2);
      continue;
    }
    if (result != 0) return std::nullopt;
    if (flushing) break;
    flushing = true;
  }
  out.resize(written);
  return out;
}

std::u32string unitsToText(std::string_view units) {
  std::u32string text(units.size() / sizeof(char32_t), U'\0');
  std::memcpy(text.data(), units.data(), text.size() * sizeof(char32_t));
  return text;
}

std::string_view textAsUnits(std::u32string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t)};
}

// A character glibc reads a byte below 0x80 as, and the ASCII character of
// that byte.
struct LowHalfReading {
  char32_t glibc;
  char32_t ascii;
};

// Where glibc's set reads bytes below 0x80 otherwise than ASCII (Shift-JIS:
// 0x5C and 0x7E). Those characters are assumed to have no other byte form in
// the set, so that they can be replaced one for one after decoding.
const std::vector<LowHalfReading>& lowHalfDepartures(const char* name) {
  thread_local std::map<std::string, std::vector<LowHalfReading>> found;
  auto slot = found.find(name);
  if (slot != found.end()) return slot->second;
  std::vector<LowHalfReading> departures;
  for (char32_t ascii = 0; ascii < 0x80; ++ascii) {
    const char byte = static_cast<char>(ascii);
    const std::optional<std::string> units = runIconv(kPivot, name, std::string_view(&byte, 1));
    if (!units || units->size() != 4) continue;
    const char32_t glibc = unitsToText(*units).front();
    if (glibc != ascii) departures.push_back({glibc, ascii});
  }
  // Kept only once complete: running out of memory on the way keeps nothing.
  return found.emplace(name, std::move(departures)).first->second;
}

}  // namespace

std::optional<std::u32string> decodeWithIconv(const IconvCharset& charset, std::string_view bytes) {
  std::optional<std::string> units = runIconv(kPivot, charset.name, bytes);
  if (!units) return std::nullopt;
  std::u32string text = unitsToText(*units);
  if (charset.asciiLowHalf) {
    for (const LowHalfReading& reading : lowHalfDepartures(charset.name)) {
      std::replace(text.begin(), text.end(), reading.glibc, reading.ascii);
    }
  }
  return text;
}

std::optional<std::string> encodeWithIconv(const IconvCharset& charset, std::u32string_view text) {
  std::u32string asGlibcReadsIt;
  if (charset.asciiLowHalf) {
    asGlibcReadsIt.assign(text.begin(), text.end());
    for (const LowHalfReading& reading : lowHalfDepartures(charset.name)) {
      std::replace(asGlibcReadsIt.begin(), asGlibcReadsIt.end(), reading.ascii, reading.glibc);
    }
  }
  const std::u32string_view toEncode = charset.asciiLowHalf ? asGlibcReadsIt : text;
  std::optional<std::string> encoded = runIconv(charset.name, kPivot, textAsUnits(toEncode));
  if (!encoded || charset.unicodeForm) return encoded;
  const std::optional<std::u32string> readBack = decodeWithIconv(charset, *encoded);
  if (!readBack || *readBack != text) return std::nullopt;
  return encoded;
}

}  // namespace platform::encodings::detail
