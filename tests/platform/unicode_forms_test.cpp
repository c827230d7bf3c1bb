// Conversions between Unicode forms take a path of their own instead of
// iconv's: over generated text, well-formed and not, for every pair of forms,
// they give what iconv gives, byte for byte, and refuse what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TextEncodingConversion.h"
#include "encodings/encoding_registry.h"
#include "encodings/iconv_codec.h"

namespace platform::encodings {
namespace {

// The size of a form's code unit, which decides how TextMaker writes characters and which flaws it
// can make.
enum class Width { k8, k16, k32 };

// The byte order is the one in which TextMaker writes the units. It has no effect for UTF-8, whose
// units are single bytes.
struct Form {
  const char* label;
  uint32_t encoding;
  Width width;
  bool bigEndian;
};

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Forms that name no byte order are generated in the machine's own: on a little-endian machine
// !kLittleEndian is false, and the low byte is written first.
const Form kForms[] = {
    {"UTF-8", 0x08000100, Width::k8, false},
    {"UTF-16", 0x100, Width::k16, !kLittleEndian},
    {"UTF-16 (Unicode 2.0)", 0x103, Width::k16, !kLittleEndian},
    {"UTF-16BE", 0x10000100, Width::k16, true},
    {"UTF-16LE", 0x14000100, Width::k16, false},
    {"UTF-32", 0x0C000100, Width::k32, !kLittleEndian},
    {"UTF-32BE", 0x18000100, Width::k32, true},
    {"UTF-32LE", 0x1C000100, Width::k32, false},
};

// The conversion as iconv makes it: decoded whole to code points, then encoded.
std::optional<std::string> throughIconv(std::string_view bytes, uint32_t from, uint32_t to) {
  // Both numbers must be ones that findEncoding knows, because the results are used without a
  // check. A form added to kForms has to meet this too.
  const detail::Encoding* source = detail::findEncoding(from);
  const detail::Encoding* target = detail::findEncoding(to);
  const std::optional<std::u32string> text =
      detail::decodeWithIconv({source->iconvName, false, true}, bytes);
  // Decoding comes before the test for equal forms, so malformed text is refused even when there
  // is nothing to convert. Text that passes then comes back with its bytes unchanged.
  if (!text) return std::nullopt;
  if (from == to) return std::string(bytes);
  return detail::encodeWithIconv({target->iconvName, false, true}, *text);
}

// Writes the low `size` bytes of the unit, the cast dropping all but eight bits each time. The
// unit 0xD83D in two bytes becomes D8 3D in big-endian order and 3D D8 in little-endian.
void appendUnit(std::string& bytes, uint32_t unit, int size, bool bigEndian) {
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (bigEndian ? size - 1 - i : i);
    bytes.push_back(static_cast<char>(unit >> shift));
  }
}

// UTF-8's pattern for `value` in `length` bytes, whether or not that is its
// shortest form or a character at all.
void appendUtf8Pattern(std::string& bytes, uint32_t value, int length) {
  // The lead byte takes the bits left above the continuation bytes, which carry six each. U+20AC
  // in three bytes gives E2 82 AC. A longer length than needed gives an overlong form: 0x2F in two
  // bytes becomes C0 AF.
  if (length == 1) {
    bytes.push_back(static_cast<char>(value));
    return;
  }
  static const uint8_t kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  bytes.push_back(static_cast<char>(kLeads[length] | value >> 6 * (length - 1)));
  for (int i = length - 2; i >= 0; --i)
    bytes.push_back(static_cast<char>(0x80 | (value >> 6 * i & 0x3F)));
}

int utf8Length(uint32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Code points of every UTF-8 length and surrogate-pair form, with the edges
// of the ranges and the byte-order mark and its reversal.
class TextMaker {
 public:
  // All choices are drawn from this one generator, so a given seed yields the same texts on every
  // run of a build, and a failure can be repeated.
  explicit TextMaker(uint32_t seed) : random_(seed) {}

  // Picks one of five groups with equal chance, so that short ranges and edges come up as often as
  // the large ones. Surrogates are never returned, which appendCharacter relies on when it writes
  // a value below 0x10000 as a single unit.
  uint32_t character() {
    static const uint32_t kEdges[] = {0,      0x7F,   0x80,   0x7FF,   0x800,   0xD7FF,  0xE000,
                                      0xFEFF, 0xFFFE, 0xFFFF, 0x10000, 0xFFFFD, 0x10FFFF};
    switch (below(5)) {
      case 0:
        return kEdges[below(std::size(kEdges))];
      case 1:
        return below(0x80);
      case 2:
        return 0x80 + below(0x800 - 0x80);
      case 3: {
        // Draws from the three-byte range with the 0x800 surrogates taken out, then steps over the
        // gap: 0xD7FF stays, 0xD800 becomes 0xE000, and the largest draw ends at 0xFFFF.
        const uint32_t c = 0x800 + below(0x10000 - 0x800 - 0x800);
        return c < 0xD800 ? c : c + 0x800;
      }
      default:
        return 0x10000 + below(0x100000);
    }
  }

  void appendCharacter(std::string& bytes, const Form& form, uint32_t c) {
    switch (form.width) {
      case Width::k8:
        appendUtf8Pattern(bytes, c, utf8Length(c));
        break;
      case Width::k16:
        if (c < 0x10000) {
          appendUnit(bytes, c, 2, form.bigEndian);
        } else {
          // For U+1F600 the offset is 0xF600, whose upper bits give 0xD83D; the low ten bits give
          // 0xDE00. The second unit needs no subtraction, as 0x10000 has no bits there.
          appendUnit(bytes, 0xD800 | (c - 0x10000) >> 10, 2, form.bigEndian);
          appendUnit(bytes, 0xDC00 | (c & 0x3FF), 2, form.bigEndian);
        }
        break;
      case Width::k32:
        appendUnit(bytes, c, 4, form.bigEndian);
        break;
    }
  }

  // Something that the form does not allow, or allows only by its edge.
  void appendFlaw(std::string& bytes, const Form& form) {
    // Covers high and low surrogates alike. In UTF-16 one may happen to pair up with a neighbour
    // and become valid, which is why iconv, not this class, decides what counts as malformed.
    const uint32_t surrogate = 0xD800 + below(0x800);
    switch (form.width) {
      case Width::k8: {
        const uint32_t c = character();
        switch (below(7)) {
          case 0:
            return appendUtf8Pattern(bytes, surrogate, 3);
          case 1:  // overlong
            // One or two bytes more than the shortest form, but at most four. 0x41 may become C1
            // 81, while a character that already needs four bytes stays well-formed.
            return appendUtf8Pattern(bytes, c,
                                     std::min(4, utf8Length(c) + 1 + static_cast<int>(below(2))));
          case 2:  // above U+10FFFF
            return appendUtf8Pattern(bytes, 0x110000 + below(0x200000 - 0x110000), 4);
          case 3:  // a lone continuation byte
            bytes.push_back(static_cast<char>(0x80 + below(0x40)));
            return;
          case 4: {  // cut short
            std::string whole;
            appendUtf8Pattern(whole, 0x800 + below(0x100000), 3 + static_cast<int>(below(2)));
            // Keeps at least the lead byte and drops at least the last one.
            bytes += whole.substr(0, 1 + below(whole.size() - 1));
            return;
          }
          case 5:  // bytes that never begin UTF-8
            bytes.push_back(static_cast<char>(below(2) ? 0xC0 + below(2) : 0xF5 + below(11)));
            return;
          default:
            bytes.push_back(static_cast<char>(below(256)));
            return;
        }
      }
      case Width::k16:
        switch (below(4)) {
          case 0:
            return appendUnit(bytes, surrogate, 2, form.bigEndian);
          case 1:  // a pair in the wrong order
            appendUnit(bytes, 0xDC00 + below(0x400), 2, form.bigEndian);
            return appendUnit(bytes, 0xD800 + below(0x400), 2, form.bigEndian);
          case 2:
            return appendUnit(bytes, 0xFFFE + below(2), 2, !form.bigEndian);  // a reversed mark
          default:
            bytes.push_back(static_cast<char>(below(256)));
            return;
        }
      case Width::k32:
        switch (below(4)) {
          case 0:
            return appendUnit(bytes, surrogate, 4, form.bigEndian);
          case 1:
            // The modulus is 2^32 less 0x110000, so the sum reaches at most 0xFFFFFFFF and cannot
            // wrap round to a valid code point.
            return appendUnit(bytes, 0x110000 + static_cast<uint32_t>(random_()) % 0xFFEF0000u, 4,
                              form.bigEndian);
          case 2:
            return appendUnit(bytes, 0xFEFF, 4, !form.bigEndian);  // a reversed mark
          default:
            // A single byte puts every later unit out of step with the four-byte grid.
            bytes.push_back(static_cast<char>(below(256)));
            return;
        }
    }
  }

  // About half the texts are built without flaws; in the others each position has one chance in
  // four of a flaw. The length is 0 to 11 items, so empty text is tried as well.
  std::string text(const Form& form) {
    std::string bytes;
    const bool flawed = below(2);
    const uint32_t length = below(12);
    for (uint32_t i = 0; i < length; ++i) {
      if (flawed && below(4) == 0) {
        appendFlaw(bytes, form);
      } else {
        appendCharacter(bytes, form, character());
      }
    }
    // Cuts at any byte, even inside a unit, and always removes at least one. The test for empty
    // text must come first, since below(0) would divide by zero.
    if (flawed && !bytes.empty() && below(4) == 0) bytes.resize(below(bytes.size()));
    return bytes;
  }

 private:
  uint32_t below(size_t n) { return static_cast<uint32_t>(random_() % n); }

  std::mt19937 random_;
};

std::string hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string shown;
  for (unsigned char b : bytes) {
    shown += kDigits[b >> 4];
    shown += kDigits[b & 15];
    shown += ' ';
  }
  return shown;
}

TEST(UnicodeForms, ConvertLikeIconvBetweenEveryPairOfForms) {
  // One generator serves all the pairs, so adding or reordering forms changes the texts that later
  // pairs get.
  TextMaker maker(22);
  for (const Form& from : kForms) {
    for (const Form& to : kForms) {
      int accepted = 0, refused = 0;
      for (int i = 0; i < 3000; ++i) {
        const std::string text = maker.text(from);
        const std::optional<std::string> expected = throughIconv(text, from.encoding, to.encoding);
        const std::optional<std::string> converted = convert(text, from.encoding, to.encoding);
        // Two empty optionals are equal, so this compares refusals as well as bytes. The first
        // difference ends the test and shows the source text in hex.
        ASSERT_EQ(converted, expected) << from.label << " -> " << to.label << ": " << hex(text);
        ++(expected ? accepted : refused);
      }
      // Both kinds of text were tried, in numbers.
      EXPECT_GT(accepted, 1000) << from.label << " -> " << to.label;
      // These floors depend on the share of flaws that TextMaker mixes in. Changing its odds can
      // fail them even though every conversion agrees with iconv.
      EXPECT_GT(refused, 500) << from.label << " -> " << to.label;
    }
  }
}

}  // namespace
}  // namespace platform::encodings
