// Fonts made for the Mac before Unicode map characters with a Macintosh cmap
// only: codes of the Mac character set of the cmap's script, refined by its
// language (the Roman script for Turkish is Mac Turkish). ATSUI lays such a
// face out by taking each character to its code in that set.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <CoreServices/TextCommon.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

// A Mac cmap read as characters: each with the glyph of its code.
class MacCharacterMap {
 public:
  MacCharacterMap(TextEncoding encoding, std::vector<std::pair<char32_t, uint32_t>> glyphs);

  TextEncoding encoding() const { return encoding_; }
  // The glyph of the character's code; 0 when the character set has no code
  // for it or the cmap no glyph at that code.
  uint32_t glyphFor(char32_t character) const;

 private:
  TextEncoding encoding_;
  std::vector<std::pair<char32_t, uint32_t>> glyphs_;  // sorted by character
};

// The Mac text encoding of a Macintosh-platform cmap, when this platform
// converts it: nullopt for other platforms, unknown scripts and languages
// and character sets it lacks.
std::optional<TextEncoding> macCharmapEncoding(FT_CharMap charmap);

// Whether ATSUI can map characters to the face's glyphs: with a Unicode or a
// Microsoft symbol cmap, else with a Mac cmap in a character set this
// platform converts.
bool mapsCharacters(FT_Face face);

// The Mac cmap ATSUI lays the face out with: none (nullptr) for a face with a
// Unicode or symbol cmap or without a Mac one it can convert; the first it
// can, else.
// Leaves the face's selected charmap as it was.
std::shared_ptr<const MacCharacterMap> readMacCharacterMap(FT_Face face);

}  // namespace platform::ats
