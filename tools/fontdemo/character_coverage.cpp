#include "character_coverage.h"

#include <algorithm>

#include "checked_calls.h"
#include "demo_layouts.h"
#include "demo_styles.h"
#include "unicode_text.h"

namespace fontdemo {
namespace {

// Characters laid out at once: the glyph list is walked from its start for
// each item, so small batches are the quicker.
constexpr size_t kBatch = 64;

// The batch's characters a space apart, so that none joins or ligates with
// the next, and for each UTF-16 unit of that text the character it belongs
// to. A space belongs to the character after it: a combining mark clusters
// with the space before it.
struct SpacedText {
  std::string utf8;
  std::vector<size_t> characterOfUnit;
};

SpacedText spaced(const char32_t* characters, size_t count) {
  SpacedText text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) {
      text.utf8 += ' ';
      text.characterOfUnit.push_back(i);
    }
    text.utf8 += utf8Of(characters[i]);
    text.characterOfUnit.insert(text.characterOfUnit.end(), characters[i] > 0xFFFF ? 2 : 1, i);
  }
  return text;
}

void coverBatch(host::Runtime& runtime, host::Object& style, const char32_t* characters,
                size_t count, std::vector<bool>& covered) {
  const SpacedText text = spaced(characters, count);
  const int32_t length = utf16Length(text.utf8);
  host::Object layout = layoutWithRuns(runtime, text.utf8, {{0, length, style}});
  setChecked(layout, "TransientFontMatching", false);
  host::Object glyphs =
      callChecked(layout, "GlyphInfo", {0, length, host::Value(), false, false}).asObject();
  std::vector<bool> seen(count, false), missing(count, false);
  const int32_t glyphCount = glyphs.isNil() ? 0 : glyphs.get("Count").asInteger();
  for (int32_t i = 0; i < glyphCount; ++i) {
    host::Object glyph = glyphs.call("Item", {i}).asObject();
    const int32_t unit = glyph.get("CharIndex").asInteger();
    if (unit < 0 || unit >= length) continue;
    const size_t character = text.characterOfUnit[static_cast<size_t>(unit)];
    seen[character] = true;
    if (glyph.get("GlyphID").asInteger() == 0) missing[character] = true;
  }
  for (size_t i = 0; i < count; ++i) covered.push_back(seen[i] && !missing[i]);
}

}  // namespace

std::vector<bool> charactersCovered(host::Runtime& runtime, int32_t font,
                                    const std::u32string& characters) {
  host::Object style = newStyle(runtime);
  setChecked(style, "FontID", font);
  std::vector<bool> covered;
  covered.reserve(characters.size());
  for (size_t start = 0; start < characters.size(); start += kBatch) {
    coverBatch(runtime, style, characters.data() + start,
               std::min(kBatch, characters.size() - start), covered);
  }
  return covered;
}

size_t coveredCount(host::Runtime& runtime, int32_t font, const std::u32string& characters) {
  const std::vector<bool> covered = charactersCovered(runtime, font, characters);
  return static_cast<size_t>(std::count(covered.begin(), covered.end(), true));
}

}  // namespace fontdemo
