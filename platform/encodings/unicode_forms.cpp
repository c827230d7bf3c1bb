/*
 * Converts text directly between UTF-8, UTF-16 and UTF-32 in either byte order, one character at a
 * time and without iconv. unicodeFormOf maps a registry entry to a form, and convertUnicodeForm
 * picks the convertBetween instance for the pair of forms. That loop reads a code point with the
 * source form and writes it with the target form. The readers do all the checking, so the writers
 * rely on getting a valid code point. One malformed character fails the whole conversion, and a
 * byte-order mark is carried across like any other character.
 */
#include "unicode_forms.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::encodings::detail {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr bool isSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// Each form reads one character from the front of its bytes (false when they
// do not begin with a well-formed one) and writes one at `out`, returning the
// end of what it wrote.
struct Utf8 {
  static constexpr size_t kUnitBytes = 1;

  // Needs at least one byte at `in`, which convertBetween's loop condition ensures. `in` moves
  // only on success.
  static bool read(const uint8_t*& in, const uint8_t* end, char32_t& c) {
    const uint8_t lead = *in;
    if (lead < 0x80) {
      c = lead;
      ++in;
      return true;
    }
    size_t length;
    char32_t least;  // below this, the sequence is an overlong form
    // C0 and C1 are left out because they could only start overlong forms of ASCII, 80 to BF are
    // continuation bytes, and leads from F5 up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, least = 0x10000, c = lead & 0x07;
    } else {
      return false;
    }
    // Must come before the loop, which reads in[1] to in[length - 1].
    if (static_cast<size_t>(end - in) < length) return false;
    for (size_t i = 1; i < length; ++i) {
      if ((in[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
      c = c << 6 | (in[i] & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below `least`; F4 90 80 80
    // gives 0x110000; ED A0 80 gives the surrogate 0xD800.
    if (c < least || c > kLastCodePoint || isSurrogate(c)) return false;
    in += length;
    return true;
  }

  static char* write(char* out, char32_t c) {
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | c >> 6);
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | c >> 12);
      *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | c >> 18);
      *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
      *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
  }

  // The most bytes one unit of a form with units of `unitBytes` becomes.
  static constexpr size_t mostWrittenPerUnit(size_t unitBytes) {
    // A UTF-16 unit needs up to 3 bytes, while a surrogate pair needs 4 for two units, within the
    // 6 reserved. UTF-8 to UTF-8 keeps its length, since overlong forms are refused.
    return unitBytes == 1 ? 1 : unitBytes == 2 ? 3 : 4;
  }
};

// Assembles the unit from single bytes, so neither the input's alignment nor the processor's byte
// order matters. The bytes D8 3D give 0xD83D in big-endian order and 0x3DD8 in little-endian
// order.
template <bool kBigEndian>
uint32_t readUnit(const uint8_t* in, size_t bytes) {
  uint32_t unit = 0;
  for (size_t i = 0; i < bytes; ++i)
    unit |= uint32_t{in[kBigEndian ? i : bytes - 1 - i]} << 8 * (bytes - 1 - i);
  return unit;
}

template <bool kBigEndian>
char* writeUnit(char* out, uint32_t unit, size_t bytes) {
  // Goes from the least significant byte up, which lands at the end of the unit in big-endian
  // order and at the start in little-endian order.
  for (size_t i = 0; i < bytes; ++i) {
    out[kBigEndian ? bytes - 1 - i : i] = static_cast<char>(unit >> 8 * i);
  }
  return out + bytes;
}

template <bool kBigEndian>
struct Utf16 {
  static constexpr size_t kUnitBytes = 2;

  static bool read(const uint8_t*& in, const uint8_t* end, char32_t& c) {
    if (end - in < 2) return false;
    const char32_t first = readUnit<kBigEndian>(in, 2);
    if (!isSurrogate(first)) {
      c = first;
      in += 2;
      return true;
    }
    // A low surrogate cannot come first, and a high one needs two more bytes after it.
    if (first >= 0xDC00 || end - in < 4) return false;
    const char32_t second = readUnit<kBigEndian>(in + 2, 2);
    if (second < 0xDC00 || second > 0xDFFF) return false;
    // D83D DE00 gives 0x3D << 10 | 0x200 = 0xF600, and adding 0x10000 makes U+1F600.
    c = 0x10000 + ((first - 0xD800) << 10 | (second - 0xDC00));
    in += 4;
    return true;
  }

  static char* write(char* out, char32_t c) {
    if (c < 0x10000) return writeUnit<kBigEndian>(out, c, 2);
    out = writeUnit<kBigEndian>(out, 0xD800 | (c - 0x10000) >> 10, 2);
    // The low ten bits can be taken from `c` itself, because subtracting 0x10000 does not change
    // them: U+1F600 gives 0x200 and so DE00.
    return writeUnit<kBigEndian>(out, 0xDC00 | (c & 0x3FF), 2);
  }

  // A UTF-32 unit may become a surrogate pair, 4 bytes. A UTF-8 byte becomes at most one unit, as
  // the characters that need a pair take four bytes there.
  static constexpr size_t mostWrittenPerUnit(size_t unitBytes) { return unitBytes == 4 ? 4 : 2; }
};

template <bool kBigEndian>
struct Utf32 {
  static constexpr size_t kUnitBytes = 4;

  static bool read(const uint8_t*& in, const uint8_t* end, char32_t& c) {
    if (end - in < 4) return false;
    c = readUnit<kBigEndian>(in, 4);
    if (c > kLastCodePoint || isSurrogate(c)) return false;
    in += 4;
    return true;
  }

  static char* write(char* out, char32_t c) { return writeUnit<kBigEndian>(out, c, 4); }

  static constexpr size_t mostWrittenPerUnit(size_t) { return 4; }
};

template <class From, class To>
std::optional<std::string> convertBetween(std::string_view bytes) {
  // Sized for the worst case up front, because the writers do no bounds checks; a new form's
  // mostWrittenPerUnit must never be too low. The division drops an incomplete last unit, which
  // needs no room since reading it fails: 5 bytes of UTF-16 count as two units.
  std::string converted(bytes.size() / From::kUnitBytes * To::mostWrittenPerUnit(From::kUnitBytes),
                        '\0');
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint8_t* const end = in + bytes.size();
  char* out = converted.data();
  // Empty input skips the loop and yields an empty string, not nullopt.
  while (in != end) {
    char32_t c;
    if (!From::read(in, end, c)) return std::nullopt;
    out = To::write(out, c);
  }
  converted.resize(static_cast<size_t>(out - converted.data()));
  return converted;
}

using Converter = std::optional<std::string> (*)(std::string_view);

// Together with converter, turns two run-time forms into one compiled function, so the form is
// chosen once per text and not once per character.
template <class From>
Converter converterTo(UnicodeForm to) {
  switch (to) {
    case UnicodeForm::kUtf8:
      return &convertBetween<From, Utf8>;
    case UnicodeForm::kUtf16BE:
      return &convertBetween<From, Utf16<true>>;
    case UnicodeForm::kUtf16LE:
      return &convertBetween<From, Utf16<false>>;
    case UnicodeForm::kUtf32BE:
      return &convertBetween<From, Utf32<true>>;
    case UnicodeForm::kUtf32LE:
      return &convertBetween<From, Utf32<false>>;
  }
  return nullptr;
}

Converter converter(UnicodeForm from, UnicodeForm to) {
  switch (from) {
    case UnicodeForm::kUtf8:
      return converterTo<Utf8>(to);
    case UnicodeForm::kUtf16BE:
      return converterTo<Utf16<true>>(to);
    case UnicodeForm::kUtf16LE:
      return converterTo<Utf16<false>>(to);
    case UnicodeForm::kUtf32BE:
      return converterTo<Utf32<true>>(to);
    case UnicodeForm::kUtf32LE:
      return converterTo<Utf32<false>>(to);
  }
  return nullptr;
}

}  // namespace

std::optional<UnicodeForm> unicodeFormOf(const Encoding& encoding) {
  struct NamedForm {
    const char* iconvName;
    UnicodeForm form;
  };
  static constexpr NamedForm kForms[] = {
      {"UTF-8", UnicodeForm::kUtf8},       {"UTF-16BE", UnicodeForm::kUtf16BE},
      {"UTF-16LE", UnicodeForm::kUtf16LE}, {"UTF-32BE", UnicodeForm::kUtf32BE},
      {"UTF-32LE", UnicodeForm::kUtf32LE},
  };
  // Comes before the strcmp below, because some non-Unicode entries have a null iconvName.
  if (!isUnicodeForm(encoding)) return std::nullopt;
  for (const NamedForm& named : kForms) {
    if (std::strcmp(encoding.iconvName, named.iconvName) == 0) return named.form;
  }
  // UTF-7 ends here: it is a Unicode form but has no reader or writer above, so convert sends it
  // through iconv.
  return std::nullopt;
}

std::optional<std::string> convertUnicodeForm(std::string_view bytes, UnicodeForm from,
                                              UnicodeForm to) {
  // The pointer is called unchecked, so a form added to kForms also needs a case in both switches.
  // Equal forms still run the loop, which validates the text.
  return converter(from, to)(bytes);
}

}  // namespace platform::encodings::detail
