/*
 * Walks the line once in visual order, placing each glyph anew from a running pen. At a tab it
 * picks the next stop, measures the text that follows as the stop's type asks, and sets the tab's
 * advance to fit. A line without tabs is left untouched.
 */
#include "atsui/lines/tab_stops.h"
#include "framework/fixed_point.h"

#include <algorithm>
#include <cmath>

namespace platform::atsui {
namespace {

constexpr UniChar kTab = 0x0009;
constexpr double kDefaultInterval = 72;

struct Stop {
  double position;
  ATSUTabType type;
};

Stop nextStop(const std::vector<ATSUTab>& stops, double pen) {
  for (const ATSUTab& stop : stops) {
    const double position = toPoints(stop.tabPosition);
    // Strictly past the pen, so a tab already at a stop moves on. The first match wins, so stops
    // must ascend.
    if (position > pen) return {position, stop.tabType};
  }
  // Pen 72 gives 144, and so does pen 100.
  return {(std::floor(pen / kDefaultInterval) + 1) * kDefaultInterval, kATSULeftTab};
}

// How far the text after the tab at index reaches before what the stop
// aligns: nothing for a left stop, all of it for a right one.
double alignedWidth(const ShapedLine& line, size_t tab, ATSUTabType type, ConstUniCharArrayPtr text,
                    UniChar decimalCharacter) {
  if (type == kATSULeftTab) return 0;
  double width = 0;
  // Negative until found: 0 is a real width, when the decimal character comes first.
  double beforeDecimal = -1;
  for (size_t index = tab + 1;
       index < line.glyphCount() && text[line.glyphs[index].cluster] != kTab; ++index) {
    if (beforeDecimal < 0 && text[line.glyphs[index].cluster] == decimalCharacter)
      beforeDecimal = width;
    width += line.positions[index].advance;
  }
  if (type == kATSUCenterTab) return width / 2;
  if (type == kATSUDecimalTab && beforeDecimal >= 0) return beforeDecimal;
  return width;
}

}  // namespace

void applyTabStops(const std::vector<ATSUTab>& stops, ConstUniCharArrayPtr text,
                   UniChar decimalCharacter, ShapedLine* line) {
  const std::vector<ShapedGlyph>& glyphs = line->glyphs;
  if (std::none_of(glyphs.begin(), glyphs.end(),
                   [&](const ShapedGlyph& glyph) { return text[glyph.cluster] == kTab; })) {
    return;
  }
  double naturalPen = 0;  // where the glyph's pen was before tabs
  double pen = 0;
  for (size_t index = 0; index < line->glyphCount(); ++index) {
    GlyphPosition& position = line->positions[index];
    // The glyph's offset from its pen, kept through the move; naturalPen must add the advance
    // before a tab's is replaced.
    const double shift = position.x - naturalPen;
    naturalPen += position.advance;
    position.x = pen + shift;
    position.drawnX = position.x;
    if (text[glyphs[index].cluster] == kTab) {
      const Stop stop = nextStop(stops, pen);
      const double aligned = alignedWidth(*line, index, stop.type, text, decimalCharacter);
      // Right stop at 144, pen at 100: text 30 wide leaves 14; text 60 wide gives -16, held at 0.
      position.advance = std::max(0.0, stop.position - aligned - pen);
    }
    pen += position.advance;
  }
  line->advance = pen;
}

}  // namespace platform::atsui
