// What HarfBuzz made of the pieces of a layout's text shaped so far, so
// that a line cut out of a longer stretch shaped before (the paragraph that
// line breaking measures, say) takes its glyphs from there instead of being
// shaped again, wherever HarfBuzz says the cut is safe.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include <hb.h>

namespace platform::atsui {

// Everything a piece's glyphs depend on besides its text and its context.
struct PieceKey {
  ATSUStyle style;
  uint32_t styleRevision;
  ATSUFontID font;
  bool syntheticBold;
  bool rightToLeft;
  bool topToBottom;  // shaped down a vertical line
  hb_script_t script;
  bool operator==(const PieceKey& other) const {
    return style == other.style && styleRevision == other.styleRevision && font == other.font &&
           syntheticBold == other.syntheticBold && rightToLeft == other.rightToLeft &&
           topToBottom == other.topToBottom && script == other.script;
  }
};

// A piece's glyphs as HarfBuzz gave them, in visual order; clusters are
// offsets in the layout's text.
struct PieceGlyphs {
  std::vector<hb_glyph_info_t> infos;
  std::vector<hb_glyph_position_t> positions;
};

// Glyphs [begin, end) of a piece's, shared with what keeps them rather than
// copied.
struct GlyphStretch {
  std::shared_ptr<const PieceGlyphs> glyphs;
  size_t begin = 0;
  size_t end = 0;
};

// Where a piece lies in the text, and the stretch around it that was
// given to HarfBuzz as its context.
struct PiecePlace {
  UniCharArrayOffset start;
  UniCharArrayOffset end;
  UniCharArrayOffset contextStart;
  UniCharArrayOffset contextEnd;
};

class ShapingMemo {
 public:
  // The glyphs of the piece at place cut out of a kept piece of the same
  // key that holds it, when HarfBuzz would shape it alike on its own; false
  // when there is none.
  bool cut(const PieceKey& key, const PiecePlace& place, GlyphStretch* glyphs) const;

  void keep(const PieceKey& key, const PiecePlace& place,
            std::shared_ptr<const PieceGlyphs> glyphs);

 private:
  struct Kept {
    PieceKey key;
    PiecePlace place;
    std::shared_ptr<const PieceGlyphs> glyphs;
  };
  // The pieces of one shaping (one context), by their starts: they do not
  // overlap, so the one that may hold a cut is found by its start.
  struct Shaping {
    UniCharArrayOffset contextStart;
    UniCharArrayOffset contextEnd;
    std::vector<Kept> pieces;  // by start
  };

  const Kept* holding(const Shaping& shaping, const PieceKey& key, const PiecePlace& place) const;

  mutable std::mutex mutex_;
  mutable std::vector<Shaping> shapings_;  // the least recently used first
};

}  // namespace platform::atsui
