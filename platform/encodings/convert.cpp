// Conversions between Unicode forms go straight from one to the other; every
// other conversion decodes the whole input to code points, then encodes them.
#include "TextEncodingConversion.h"
#include "encoding_registry.h"
#include "iconv_codec.h"
#include "single_byte_codec.h"
#include "unicode_forms.h"

namespace platform::encodings {
namespace {

using detail::Encoding;

detail::IconvCharset iconvCharset(const Encoding& encoding) {
  // Filled by position: the last two are both bool, so swapping them would compile and silently
  // change how text is checked.
  return {encoding.iconvName, encoding.asciiLowHalf, detail::isUnicodeForm(encoding)};
}

std::optional<std::u32string> decode(const Encoding& encoding, std::string_view bytes) {
  // The table is tested first because an entry with a table may have no iconv name (MacTurkish),
  // or one whose set differs slightly (MacRoman).
  if (encoding.macTable) return detail::decodeSingleByte(*encoding.macTable, bytes);
  return detail::decodeWithIconv(iconvCharset(encoding), bytes);
}

std::optional<std::string> encode(const Encoding& encoding, std::u32string_view text) {
  if (encoding.macTable) return detail::encodeSingleByte(*encoding.macTable, text);
  return detail::encodeWithIconv(iconvCharset(encoding), text);
}

}  // namespace

std::optional<std::string> convert(std::string_view bytes, uint32_t from, uint32_t to) {
  const Encoding* source = detail::findEncoding(from);
  const Encoding* target = detail::findEncoding(to);
  if (!source || !target) return std::nullopt;
  const std::optional<detail::UnicodeForm> sourceForm = detail::unicodeFormOf(*source);
  const std::optional<detail::UnicodeForm> targetForm = detail::unicodeFormOf(*target);
  if (sourceForm && targetForm) return detail::convertUnicodeForm(bytes, *sourceForm, *targetForm);
  std::optional<std::u32string> text = decode(*source, bytes);
  if (!text) return std::nullopt;
  if (from == to) return std::string(bytes);  // valid, and already in the form asked for
  return encode(*target, *text);
}

}  // namespace platform::encodings
