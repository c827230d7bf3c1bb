#include "iconv_codec.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <iconv.h>

namespace platform::encodings::detail {
namespace {

// Code points cross between the codecs as UTF-32 in this fixed order.
constexpr const char* kPivot = "UTF-32LE";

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

// glibc's iconv skips the tag characters (U+E0000 to U+E007F) where the
// target cannot hold them, and reports success. They all fare alike, so the
// first one tells whether the target keeps them.
bool dropsTagCharacters(const char* to, std::u32string_view text) {
  for (char32_t c : text) {
    if (c < 0xE0000 || c > 0xE007F) continue;
    const char unit[4] = {static_cast<char>(c), static_cast<char>(c >> 8),
                          static_cast<char>(c >> 16), 0};
    const std::optional<std::string> alone = runIconv(to, kPivot, std::string_view(unit, 4));
    return !alone || alone->empty();
  }
  return false;
}

}  // namespace

std::optional<std::u32string> decodeWithIconv(const char* name, std::string_view bytes) {
  std::optional<std::string> units = runIconv(kPivot, name, bytes);
  if (!units) return std::nullopt;
  std::u32string text;
  text.reserve(units->size() / 4);
  for (size_t i = 0; i + 4 <= units->size(); i += 4) {
    auto byte = [&](size_t k) {
      return static_cast<char32_t>(static_cast<uint8_t>((*units)[i + k]));
    };
    text.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
  }
  return text;
}

std::optional<std::string> encodeWithIconv(const char* name, std::u32string_view text) {
  std::string units;
  units.reserve(text.size() * 4);
  for (char32_t c : text) {
    for (int shift = 0; shift < 32; shift += 8) units.push_back(static_cast<char>(c >> shift));
  }
  std::optional<std::string> encoded = runIconv(name, kPivot, units);
  if (encoded && dropsTagCharacters(name, text)) return std::nullopt;
  return encoded;
}

}  // namespace platform::encodings::detail
