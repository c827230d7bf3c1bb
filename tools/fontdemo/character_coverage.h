// Which characters a font draws with glyphs of its own: the characters laid
// out by the plugin in the font with font matching off, each one that comes
// out as glyph 0 (.notdef) missing from the font.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fontdemo {

// One flag for each character, in order: whether the font has a glyph for it.
std::vector<bool> charactersCovered(host::Runtime& runtime, int32_t font,
                                    const std::u32string& characters);

// How many of the characters the font covers.
size_t coveredCount(host::Runtime& runtime, int32_t font, const std::u32string& characters);

}  // namespace fontdemo
