/*
 * Finds a character's glyph by laying it out alone: the UTF-8 is first checked to be one character
 * and measured in UTF-16 units, then a layout with a single style run of that length is made, and
 * the first item of its glyph list gives the ID. The layout's status is checked after each step,
 * before its result is used.
 */
#include "character_glyph.h"

#include <cstring>
#include <stdexcept>

#include "checked_calls.h"
#include "command_line.h"

namespace fontdemo {
namespace {

template <typename T>
host::Object blockHolding(host::Runtime& runtime, T value) {
  // Copies the value's bytes in the machine's own order, which makes a one-element array in
  // memory.
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return runtime.makeMemoryBlock(bytes);
}

}  // namespace

int32_t utf16LengthOfOneCharacter(const std::string& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.empty() ? 0 : utf8[0]);
  // The lead byte tells the sequence's length: 0xC3 gives 2, 0xE2 gives 3. A continuation byte
  // such as 0x80 gives 0 and is refused below.
  const size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (utf8.empty() || bytes == 0 || utf8.size() != bytes) {
    throw UsageError("--char wants one character, not \"" + utf8 + "\"");
  }
  for (size_t i = 1; i < bytes; ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      throw UsageError("--char is not UTF-8");
    }
  }
  return bytes == 4 ? 2 : 1;  // beyond the BMP: a surrogate pair
}

int32_t glyphOfCharacter(host::Runtime& runtime, host::Object& style, const std::string& utf8) {
  const int32_t length = utf16LengthOfOneCharacter(utf8);
  host::Object layout = runtime.create("ATSUTextLayoutVXN");
  host::Object runLengths = blockHolding(runtime, static_cast<uint32_t>(length));
  host::Object styles = blockHolding(runtime, style.get("Handle").asInteger());
  // Both blocks hold one entry because the run count passed is 1.
  layout.call("CreateTextLayoutWithText", {utf8, 0, length, length, 1, runLengths, styles});
  requireSuccess(layout, "CreateTextLayoutWithText");
  host::Object glyphs =
      layout.call("GlyphInfo", {0, length, host::Value(), false, false}).asObject();
  requireSuccess(layout, "GlyphInfo");
  if (glyphs.isNil() || glyphs.get("Count").asInteger() < 1) {
    throw std::runtime_error("the layout has no glyph for \"" + utf8 + "\"");
  }
  host::Object first = glyphs.call("Item", {0}).asObject();
  if (first.isNil()) throw std::runtime_error("the glyph list gives no first glyph");
  return first.get("GlyphID").asInteger();
}

}  // namespace fontdemo
