/*
 * Turns one line of a layout into positioned glyphs. shapeLine gets the line's directional runs,
 * itemize cuts them at style changes, and shapeItem shapes each item and appends its glyphs at the
 * pen position kept in the line's advance. Items must therefore come in visual order, as each
 * starts where the one before it ended. Directional runs and items count from the line's start,
 * but style runs and glyph offsets count from the layout's text, so the code converts between the
 * two.
 */
#include "atsui/line_shaping.h"

#include <algorithm>
#include <memory>

#include <ApplicationServices/ATSErrors.h>

#include <hb-ft.h>
#include <hb.h>

#include "atsui/bidi_runs.h"
#include "atsui/glyph_faces.h"
#include "atsui/layout_controls.h"
#include "atsui/run_attributes.h"

namespace platform::atsui {
namespace {

// Sizes are 16.16 fixed point: 786432 / 65536 gives 12 points.
constexpr double kFixedOne = 65536.0;

// A piece of the line with one style and one direction, in the line's text.
struct Item {
  size_t start;
  size_t end;
  const StyleRun* run;
  bool rightToLeft;
};

// Line controls are found only by the line's exact start; without them an empty map is passed
// beside the layout's controls. No value, or any other first byte, means left to right.
bool lineIsRightToLeft(const LayoutState& state, UniCharArrayOffset lineStart) {
  static const ControlMap kNoLineControls;
  const auto line = state.lineControls.find(lineStart);
  AttributeBytes bytes;
  effectiveControl(line != state.lineControls.end() ? line->second : kNoLineControls,
                   &state.layoutControls, kATSULineDirectionTag, ControlScope::LayoutOrLine,
                   &bytes);
  return !bytes.empty() && bytes[0] == kATSURightToLeftBaseDirection;
}

// The directional runs cut where the style runs change; a right-to-left
// run's pieces go from its logical end, so the items stay in visual order.
std::vector<Item> itemize(const LayoutState& state, const TextSpan& line,
                          const std::vector<DirectionalRun>& directional) {
  // Each item points into state.runs, so the runs must stay in place while the items are used.
  std::vector<Item> items;
  for (const DirectionalRun& bidi : directional) {
    const size_t first = items.size();
    for (const StyleRun& run : state.runs) {
      // The min keeps the unsigned subtraction from wrapping when a run starts before the line.
      // For a line from 10 and a directional run [0, 10), a style run [5, 14) gives start 0 and
      // end 4.
      const size_t start =
          std::max<size_t>(bidi.start, run.start - std::min(run.start, line.start));
      const size_t runEnd = run.start + run.length;
      if (runEnd <= line.start) continue;
      const size_t end = std::min<size_t>(bidi.end, runEnd - line.start);
      if (start < end) items.push_back({start, end, &run, bidi.rightToLeft});
    }
    if (bidi.rightToLeft) std::reverse(items.begin() + first, items.end());
  }
  return items;
}

struct HbBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~HbBuffer() { hb_buffer_destroy(buffer); }
};

// The item's glyphs appended to the line, from its end so far.
OSStatus shapeItem(const LayoutState& state, const TextSpan& line, const Item& item,
                   const RunAttributes& attributes, ShapedLine* shaped) {
  HbBuffer hb;
  // HarfBuzz gets the whole line with the item marked in it, so letters can join across a style
  // change, and clusters count from the line's start.
  hb_buffer_add_utf16(hb.buffer, reinterpret_cast<const uint16_t*>(state.text + line.start),
                      static_cast<int>(line.end - line.start), static_cast<unsigned>(item.start),
                      static_cast<int>(item.end - item.start));
  // Set before the guess, which fills in only what is still unset: here script and language.
  hb_buffer_set_direction(hb.buffer, item.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(hb.buffer);
  if (!hb_buffer_allocation_successful(hb.buffer)) return memFullErr;
  hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                         HB_FEATURE_GLOBAL_END};
  const double size = attributes.fontAndSize.size / kFixedOne;
  return withGlyphFace(attributes.fontAndSize.font, [&](FT_Face face) {
    // The HarfBuzz face reads the tables through FreeType while the face is
    // held, and is gone before it is let go. Unscaled positions keep the
    // font's own precision.
    hb_face_t* hbFace = hb_ft_face_create(face, nullptr);
    hb_font_t* font = hb_font_create(hbFace);
    const int unitsPerEm = static_cast<int>(hb_face_get_upem(hbFace));
    // HarfBuzz positions are integers, so they are asked for in font units: at 1000 units per em
    // and 12 points, an advance of 500 becomes 500 * 0.012 = 6 points.
    hb_font_set_scale(font, unitsPerEm, unitsPerEm);
    hb_shape(font, hb.buffer, attributes.kerning ? nullptr : &noKerning,
             attributes.kerning ? 0 : 1);
    hb_font_destroy(font);
    hb_face_destroy(hbFace);
    const double toPoints = size / unitsPerEm;
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(hb.buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(hb.buffer, &count);
    for (unsigned index = 0; index < count; ++index) {
      double advance = positions[index].x_advance * toPoints;
      // Glyphs without an advance, such as many combining marks, take neither imposed width nor
      // tracking. A 6-point advance with width 10 imposed and tracking 1 becomes 11.
      if (advance != 0) advance = attributes.imposedWidth.value_or(advance) + attributes.tracking;
      const double x = shaped->advance + positions[index].x_offset * toPoints;
      shaped->glyphs.push_back({static_cast<GlyphID>(infos[index].codepoint),
                                static_cast<UniCharArrayOffset>(line.start + infos[index].cluster),
                                item.run->style, attributes.fontAndSize.font, size, false, false, x,
                                positions[index].y_offset * toPoints, advance, item.rightToLeft,
                                x});
      shaped->advance += advance;
    }
    return OSStatus{noErr};
  });
}

// An empty line is as tall as the style at its place.
OSStatus measureEmptyLine(const LayoutState& state, const TextSpan& line, ShapedLine* shaped) {
  for (const StyleRun& run : state.runs) {
    // Both ends count, so at 5 between runs [0, 5) and [5, 9) the earlier run gives the height.
    if (run.start > line.start || line.start > run.start + run.length) continue;
    RunAttributes attributes;
    if (OSStatus status = readRunAttributes(run.style, &attributes)) return status;
    shaped->ascent = attributes.ascent;
    shaped->descent = attributes.descent;
    break;
  }
  shaped->lineAscent = shaped->ascent;
  shaped->lineDescent = shaped->descent;
  return noErr;
}

}  // namespace

OSStatus shapeLine(const LayoutState& state, const TextSpan& line, ShapedLine* shaped) {
  // Returns before the reset, so the caller's line is untouched; a failure further down can leave
  // some of the glyphs in it.
  if (state.runs.empty()) return kATSUNoStyleRunsAssignedErr;
  *shaped = ShapedLine{};
  if (line.start == line.end) return measureEmptyLine(state, line, shaped);
  const std::optional<std::vector<DirectionalRun>> directional = visualRuns(
      state.text + line.start, line.end - line.start, lineIsRightToLeft(state, line.start));
  if (!directional) return kATSULowLevelErr;
  for (const Item& item : itemize(state, line, *directional)) {
    RunAttributes attributes;
    if (OSStatus status = readRunAttributes(item.run->style, &attributes)) return status;
    if (OSStatus status = shapeItem(state, line, item, attributes, shaped)) return status;
    shaped->ascent = std::max(shaped->ascent, attributes.ascent);
    shaped->descent = std::max(shaped->descent, attributes.descent);
  }
  shaped->lineAscent = shaped->ascent;
  shaped->lineDescent = shaped->descent;
  return noErr;
}

}  // namespace platform::atsui
