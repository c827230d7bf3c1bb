#include "atsui/drawing/loadable_glyphs.h"

#include <cstdint>
#include <unordered_map>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/faces/glyph_boxes.h"
#include "atsui/faces/glyph_faces.h"

namespace platform::atsui {
namespace {

// Glyphs of this thread's drawing known to load: a flag a glyph, by font
// (fonts are never numbered again), all forgotten when this many fonts.
constexpr size_t kMostFonts = 64;

}  // namespace

OSStatus checkGlyphsLoad(ATSUFontID font, const std::vector<cairo_glyph_t>& glyphs) {
  thread_local std::unordered_map<ATSUFontID, std::vector<uint8_t>> known;
  if (known.size() >= kMostFonts && known.count(font) == 0) known.clear();
  std::vector<uint8_t>& loads = known[font];
  std::vector<GlyphID> unknown;
  for (const cairo_glyph_t& glyph : glyphs) {
    if (glyph.index >= loads.size() || loads[glyph.index] == 0) {
      unknown.push_back(GlyphID(glyph.index));
    }
  }
  if (unknown.empty()) return noErr;
  return withGlyphFace(font, [&](FT_Face face) {
    for (GlyphID glyph : unknown) {
      if (glyph >= face->num_glyphs || !designBox(font, kOwnCoordinates, face, glyph)) {
        return OSStatus{kATSULowLevelErr};
      }
      if (glyph >= loads.size()) loads.resize(static_cast<size_t>(face->num_glyphs));
      loads[glyph] = 1;
    }
    return OSStatus{noErr};
  });
}

}  // namespace platform::atsui
