// A strict JSON reader (RFC 8259): one value, nothing but whitespace around
// it, no trailing commas, no NaN or Infinity, no leading zeros, only the
// escapes JSON has, no raw control characters in strings. Anything else
// throws JsonError with the offset.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fontdemo_test {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Json {
  enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // The member of an object; throws JsonError when there is none.
  const Json& at(const std::string& key) const;
  bool has(const std::string& key) const;
};

Json parseJson(const std::string& text);

// The GlyphID of each glyph that `fontdemo glyphs --json` printed.
std::vector<int> glyphIDsOf(const std::string& glyphsJson);

}  // namespace fontdemo_test
