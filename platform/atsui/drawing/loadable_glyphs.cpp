#include "atsui/drawing/loadable_glyphs.h"

#include <unordered_set>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/faces/glyph_boxes.h"
#include "atsui/faces/glyph_faces.h"

namespace platform::atsui {
namespace {

// Glyphs of this thread's drawing known to load, by font and glyph (fonts
// are never numbered again), forgotten when this many.
constexpr size_t kMostKnown = 1 << 16;

uint64_t keyOf(ATSUFontID font, unsigned long glyph) {
  return uint64_t{font} << 32 | glyph;
}

}  // namespace

OSStatus checkGlyphsLoad(ATSUFontID font, const std::vector<cairo_glyph_t>& glyphs) {
  thread_local std::unordered_set<uint64_t> known;
  std::vector<GlyphID> unknown;
  for (const cairo_glyph_t& glyph : glyphs) {
    if (known.count(keyOf(font, glyph.index)) == 0) unknown.push_back(GlyphID(glyph.index));
  }
  if (unknown.empty()) return noErr;
  if (known.size() + unknown.size() > kMostKnown) known.clear();
  return withGlyphFace(font, [&](FT_Face face) {
    for (GlyphID glyph : unknown) {
      if (glyph >= face->num_glyphs || !designBox(font, kOwnCoordinates, face, glyph)) {
        return OSStatus{kATSULowLevelErr};
      }
      known.insert(keyOf(font, glyph));
    }
    return OSStatus{noErr};
  });
}

}  // namespace platform::atsui
