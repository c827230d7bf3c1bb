/*
 * Parses a JSON text into a tree of Json values and refuses whatever the strict grammar does not
 * allow, so that tests can trust a document that parses. A single position moves forward through
 * the text: parseValue looks at the next character and hands over to the parser for that kind, and
 * arrays and objects call it again for what they hold. Every parser leaves the position just past
 * what it read. The first error throws JsonError with the offset, so no partial tree is returned.
 * The lookups at the end serve the tests that read the tree.
 */
#include "strict_json.h"

#include <cstdlib>

namespace fontdemo_test {
namespace {

class Reader {
 public:
  // Keeps a reference, not a copy: the text must outlive the reader.
  explicit Reader(const std::string& text) : text_(text) {}

  Json document() {
    Json value = parseValue();
    skipSpace();
    // Only white space may follow the value, so "[1] [2]" fails at the second bracket.
    if (at_ != text_.size()) fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw JsonError(what + " at offset " + std::to_string(at_));
  }

  void skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // The end of the text reads as '\0', which no rule accepts, so a text cut short fails in expect
  // or digits without a bounds check at each call.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++at_;
  }

  void literal(const char* word) {
    for (const char* c = word; *c != '\0'; ++c) expect(*c);
  }

  Json parseValue() {
    skipSpace();
    Json value;
    switch (peek()) {
      case '{':
        return parseObject();
      case '[':
        return parseArray();
      case '"':
        value.kind = Json::Kind::String;
        value.text = parseString();
        return value;
      case 't':
      case 'f':
        value.kind = Json::Kind::Boolean;
        value.boolean = peek() == 't';
        // The first letter only picks the word; literal then checks all of it, so "tru" is
        // refused.
        literal(value.boolean ? "true" : "false");
        return value;
      case 'n':
        literal("null");
        return value;
      default:
        // Whatever starts no other value is tried as a number, so NaN, a single quote or a missing
        // value fails with "expected a digit".
        return parseNumber();
    }
  }

  Json parseObject() {
    Json value;
    value.kind = Json::Kind::Object;
    expect('{');
    skipSpace();
    // The empty object is settled before the loop, since the loop demands a key at each turn. That
    // is also what refuses {"a":1,}: after the comma parseString finds '}' and not a quote.
    if (peek() == '}') {
      ++at_;
      return value;
    }
    while (true) {
      skipSpace();
      std::string key = parseString();
      skipSpace();
      expect(':');
      // Members keep the order of the text, and a repeated key is kept as well; at() then finds
      // the first.
      value.members.emplace_back(std::move(key), parseValue());
      skipSpace();
      if (peek() == '}') {
        ++at_;
        return value;
      }
      expect(',');
    }
  }

  Json parseArray() {
    Json value;
    value.kind = Json::Kind::Array;
    expect('[');
    skipSpace();
    if (peek() == ']') {
      ++at_;
      return value;
    }
    while (true) {
      // After a comma a value must follow: in "[1,]" parseValue meets ']' and fails.
      value.items.push_back(parseValue());
      skipSpace();
      if (peek() == ']') {
        ++at_;
        return value;
      }
      expect(',');
    }
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // At least one digit is required, which refuses "1.", "-" and "1e".
  void digits() {
    if (!isDigit(peek())) fail("expected a digit");
    while (isDigit(peek())) ++at_;
  }

  Json parseNumber() {
    const size_t start = at_;
    if (peek() == '-') ++at_;
    // A leading 0 stands alone: 0, -0 and 0.5 pass, 01 does not.
    if (peek() == '0') {
      ++at_;
      if (isDigit(peek())) fail("leading zero");
    } else {
      digits();
    }
    if (peek() == '.') {
      ++at_;
      digits();
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      digits();
    }
    Json value;
    value.kind = Json::Kind::Number;
    // The slice has already passed the grammar above, so strtod needs no end pointer to tell
    // whether it read all of it.
    value.number = std::strtod(text_.substr(start, at_ - start).c_str(), nullptr);
    return value;
  }

  unsigned hex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek();
      const int digit = isDigit(c)               ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
      if (digit < 0) fail("bad \\u escape");
      value = value * 16 + static_cast<unsigned>(digit);
      ++at_;
    }
    return value;
  }

  // Writes one code point as one to four bytes, the lead byte holding the top bits and each
  // further byte six more. 0xE9 takes two: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
  static void appendUtf8(std::string& out, unsigned c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::string parseString() {
    expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) fail("unterminated string");
      // Unsigned, because the bytes of UTF-8 text from 0x80 up would be negative in a signed char
      // and be taken for control characters below.
      const unsigned char c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return out;
      if (c < 0x20) fail("raw control character in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      // If the text ends after the backslash, peek gives '\0' and the default case refuses it.
      const char escape = peek();
      ++at_;
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = hex4();
          // A high surrogate counts only with a low one escaped right after it, and a low one that
          // comes first is refused, so no half of a pair reaches appendUtf8.
          if (code >= 0xD800 && code < 0xDC00) {
            literal("\\u");
            const unsigned low = hex4();
            if (low < 0xDC00 || low >= 0xE000) fail("unpaired surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            fail("unpaired surrogate");
          }
          appendUtf8(out, code);
          break;
        }
        default:
          fail("bad escape");
      }
    }
  }

  const std::string& text_;
  size_t at_ = 0;
};

}  // namespace

// Throws for a missing key, so a test fails with the key's name and needs no check of its own. The
// reference points into this value and is valid only as long as it lives.
const Json& Json::at(const std::string& key) const {
  for (const auto& member : members) {
    if (member.first == key) return member.second;
  }
  throw JsonError("no member \"" + key + "\"");
}

bool Json::has(const std::string& key) const {
  for (const auto& member : members) {
    if (member.first == key) return true;
  }
  return false;
}

Json parseJson(const std::string& text) {
  // The reader lasts for this call only, and the tree it returns holds its own strings, so the
  // text may go afterwards.
  return Reader(text).document();
}

// Takes the array that glyphs --json prints and keeps its order. An object in its place has no
// items and gives an empty list; an item without GlyphID throws.
std::vector<int> glyphIDsOf(const std::string& glyphsJson) {
  std::vector<int> ids;
  for (const Json& glyph : parseJson(glyphsJson).items) {
    ids.push_back(static_cast<int>(glyph.at("GlyphID").number));
  }
  return ids;
}

}  // namespace fontdemo_test
