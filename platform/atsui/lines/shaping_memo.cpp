#include "atsui/lines/shaping_memo.h"

#include <algorithm>

namespace platform::atsui {
namespace {

// Shapings kept at most (a paragraph's and those of a few lines cut out of
// it where that was not safe); the least recently used goes first.
constexpr size_t kMaxShapings = 8;
// How far HarfBuzz looks into the context on either side of a buffer: it
// keeps five characters of each.
constexpr UniCharCount kContextReach = 5;

// Whether the context on one side of an edge that the cut and the kept
// piece share reads the same to HarfBuzz: the same stretch, or more than it
// looks at in both.
bool sameContext(UniCharCount keptReach, UniCharCount cutReach) {
  return keptReach == cutReach || (keptReach >= kContextReach && cutReach >= kContextReach);
}

// The first glyph, in visual order, whose cluster lies at or past offset in
// logical order. Clusters run up the visual order of a left-to-right piece
// and down that of a right-to-left one.
size_t firstGlyphFrom(const PieceGlyphs& glyphs, bool rightToLeft, UniCharArrayOffset offset) {
  const auto& infos = glyphs.infos;
  const auto found = rightToLeft
                         ? std::partition_point(
                               infos.begin(), infos.end(),
                               [&](const hb_glyph_info_t& info) { return info.cluster >= offset; })
                         : std::partition_point(
                               infos.begin(), infos.end(),
                               [&](const hb_glyph_info_t& info) { return info.cluster < offset; });
  return static_cast<size_t>(found - infos.begin());
}

// The glyphs of clusters in [start, end): one stretch of the visual order.
std::pair<size_t, size_t> glyphsOf(const PieceGlyphs& glyphs, bool rightToLeft,
                                   UniCharArrayOffset start, UniCharArrayOffset end) {
  if (rightToLeft) {
    return {firstGlyphFrom(glyphs, true, end), firstGlyphFrom(glyphs, true, start)};
  }
  return {firstGlyphFrom(glyphs, false, start), firstGlyphFrom(glyphs, false, end)};
}

// A cut inside the kept piece at offset is safe when a glyph starts its
// cluster there and HarfBuzz did not mark breaking before it as unsafe.
bool safeToCutAt(const PieceGlyphs& glyphs, bool rightToLeft, UniCharArrayOffset offset) {
  const auto [first, last] = glyphsOf(glyphs, rightToLeft, offset, offset + 1);
  if (first >= last || glyphs.infos[first].cluster != offset) return false;
  for (size_t index = first; index < last; ++index) {
    if (hb_glyph_info_get_glyph_flags(&glyphs.infos[index]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) {
      return false;
    }
  }
  return true;
}

bool cuts(const PiecePlace& kept, const PieceGlyphs& glyphs, bool rightToLeft,
          const PiecePlace& cut) {
  if (cut.start < kept.start || cut.end > kept.end || cut.start >= cut.end) return false;
  const bool startFits = cut.start > kept.start ? safeToCutAt(glyphs, rightToLeft, cut.start)
                                                : sameContext(kept.start - kept.contextStart,
                                                              cut.start - cut.contextStart);
  const bool endFits = cut.end < kept.end
                           ? safeToCutAt(glyphs, rightToLeft, cut.end)
                           : sameContext(kept.contextEnd - kept.end, cut.contextEnd - cut.end);
  return startFits && endFits;
}

}  // namespace

const ShapingMemo::Kept* ShapingMemo::holding(const Shaping& shaping, const PieceKey& key,
                                              const PiecePlace& place) const {
  const auto after = std::upper_bound(
      shaping.pieces.begin(), shaping.pieces.end(), place.start,
      [](UniCharArrayOffset start, const Kept& kept) { return start < kept.place.start; });
  if (after == shaping.pieces.begin()) return nullptr;
  const Kept& kept = *std::prev(after);
  return kept.key == key && cuts(kept.place, *kept.glyphs, key.rightToLeft, place) ? &kept
                                                                                   : nullptr;
}

bool ShapingMemo::cut(const PieceKey& key, const PiecePlace& place, GlyphStretch* glyphs) const {
  std::shared_ptr<const PieceGlyphs> source;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto shaping = shapings_.rbegin(); shaping != shapings_.rend(); ++shaping) {
      if (const Kept* kept = holding(*shaping, key, place)) {
        source = kept->glyphs;
        // Used again: kept longest.
        std::rotate(std::prev(shaping.base()), shaping.base(), shapings_.end());
        break;
      }
    }
  }
  if (source == nullptr) return false;
  const auto [first, last] = glyphsOf(*source, key.rightToLeft, place.start, place.end);
  *glyphs = GlyphStretch{std::move(source), first, last};
  return true;
}

void ShapingMemo::keep(const PieceKey& key, const PiecePlace& place,
                       std::shared_ptr<const PieceGlyphs> kept) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto shaping = std::find_if(shapings_.begin(), shapings_.end(), [&](const Shaping& each) {
    return each.contextStart == place.contextStart && each.contextEnd == place.contextEnd;
  });
  if (shaping == shapings_.end()) {
    if (shapings_.size() >= kMaxShapings) shapings_.erase(shapings_.begin());
    shapings_.push_back(Shaping{place.contextStart, place.contextEnd, {}});
    shaping = std::prev(shapings_.end());
  }
  std::vector<Kept>& pieces = shaping->pieces;
  const auto at = std::lower_bound(
      pieces.begin(), pieces.end(), place.start,
      [](const Kept& each, UniCharArrayOffset start) { return each.place.start < start; });
  // The same context shaped again (its styles changed, say): the newer
  // piece takes the place of the one it overlaps.
  if (at != pieces.end() && at->place.start == place.start) {
    *at = Kept{key, place, std::move(kept)};
  } else {
    pieces.insert(at, Kept{key, place, std::move(kept)});
  }
}

}  // namespace platform::atsui
