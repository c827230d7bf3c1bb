#include "atsui/lines/line_shaping.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/faces/hb_font_cache.h"
#include "atsui/lines/bidi_runs.h"
#include "atsui/lines/break_opportunities.h"
#include "atsui/lines/face_pieces.h"
#include "atsui/lines/glyph_orientation.h"
#include "atsui/lines/line_justification.h"
#include "atsui/lines/line_settings.h"
#include "atsui/lines/script_runs.h"
#include "atsui/lines/tab_stops.h"
#include "atsui/lines/upright_glyphs.h"
#include "atsui/styles/feature_registry.h"
#include "atsui/styles/run_attributes.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

constexpr UniChar kTab = 0x0009;

// Controls draw nothing and take no room: the hard breaks (CR, LF, VT, FF,
// NEL, LINE and PARAGRAPH SEPARATOR) and every other control but the tab,
// which advances to its stop. Their glyphs are the ones layout deleted.
bool isInvisibleControl(UniChar character) {
  if (character == kTab || (character >= 0x20 && character < 0x7F)) return false;
  return u_charType(character) == U_CONTROL_CHAR || character == 0x2028 || character == 0x2029;
}

constexpr UniChar kSoftHyphen = 0x00AD;

// Where a line broken after a soft hyphen shows a hyphen: at the soft
// hyphen that ends it, unless the text ends there too (nothing broke).
std::optional<UniCharArrayOffset> shownHyphen(const LineInputs& state, const TextSpan& line) {
  if (line.end == line.start || line.end >= state.end()) return std::nullopt;
  if (state.text[line.end - 1] != kSoftHyphen) return std::nullopt;
  return line.end - 1;
}

// The font's hyphen: HYPHEN, else HYPHEN-MINUS; 0 when it has neither.
hb_codepoint_t hyphenGlyph(const HarfBuzzFont& font) {
  hb_codepoint_t glyph = 0;
  if (hb_font_get_nominal_glyph(font.get(), 0x2010, &glyph)) return glyph;
  if (hb_font_get_nominal_glyph(font.get(), 0x002D, &glyph)) return glyph;
  return 0;
}

// A piece of the line shaped as one: one direction, one script, and style
// runs that shape alike (runs[firstRun] to runs[lastRun], in the line's
// text).
struct Item {
  size_t start;
  size_t end;
  size_t firstRun;
  size_t lastRun;
  bool rightToLeft;
  hb_script_t script;
};

// The attributes of each style run that reaches into the line (the others
// are left empty).
struct LineRuns {
  const std::vector<StyleRun>& runs;
  std::vector<RunAttributes> attributes;

  const StyleRun& first(const Item& item) const { return runs[item.firstRun]; }
  const RunAttributes& of(const Item& item) const { return attributes[item.firstRun]; }
  // The style of the character at offset (in the layout's text), which an
  // item's glyph whose cluster starts there is drawn in.
  ATSUStyle styleAt(const Item& item, UniCharArrayOffset offset) const {
    for (size_t index = item.lastRun; index > item.firstRun; --index) {
      if (runs[index].start <= offset) return runs[index].style;
    }
    return runs[item.firstRun].style;
  }
};

OSStatus readLineRuns(const LineInputs& state, const TextSpan& line, LineRuns* lineRuns) {
  lineRuns->attributes.resize(state.runs.size());
  for (size_t index = 0; index < state.runs.size(); ++index) {
    const StyleRun& run = state.runs[index];
    if (run.start + run.length <= line.start || run.start >= line.end) continue;
    if (OSStatus status = readRunAttributes(run.style, &lineRuns->attributes[index])) {
      return status;
    }
  }
  return noErr;
}

// A run boundary (in the line's text) that falls between the two halves of
// a surrogate pair moves after it: the pair shapes whole, in the style of its
// first unit.
size_t keepingPairs(const UniChar* lineText, size_t length, size_t boundary) {
  const bool splitsPair = boundary > 0 && boundary < length &&
                          U16_IS_LEAD(lineText[boundary - 1]) && U16_IS_TRAIL(lineText[boundary]);
  return splitsPair ? boundary + 1 : boundary;
}

// The directional runs cut where the style runs change what is shaped and
// where the script changes; a right-to-left run's pieces go from its logical
// end, so the items stay in visual order.
std::vector<Item> itemize(const LineInputs& state, const TextSpan& line,
                          const std::vector<DirectionalRun>& directional,
                          const std::vector<ScriptRun>& scripts, const LineRuns& lineRuns) {
  const UniChar* lineText = state.text + line.start;
  const size_t length = line.end - line.start;
  const auto inLine = [&](UniCharArrayOffset offset) {
    return keepingPairs(lineText, length, offset - std::min<size_t>(offset, line.start));
  };
  std::vector<Item> items;
  for (const DirectionalRun& bidi : directional) {
    const size_t first = items.size();
    for (size_t index = 0; index < state.runs.size(); ++index) {
      const StyleRun& run = state.runs[index];
      if (run.start + run.length <= line.start) continue;
      const size_t start = std::max<size_t>(bidi.start, inLine(run.start));
      const size_t end = std::min<size_t>(bidi.end, inLine(run.start + run.length));
      if (start >= end) continue;
      auto script = std::partition_point(scripts.begin(), scripts.end(),
                                         [&](const ScriptRun& each) { return each.end <= start; });
      for (; script != scripts.end() && script->start < end; ++script) {
        const size_t pieceStart = std::max(start, script->start);
        const size_t pieceEnd = std::min(end, script->end);
        Item* previous = items.size() > first ? &items.back() : nullptr;
        if (previous != nullptr && previous->end == pieceStart &&
            previous->script == script->script &&
            shapesAlike(lineRuns.of(*previous), lineRuns.attributes[index])) {
          previous->end = pieceEnd;
          previous->lastRun = index;
        } else {
          items.push_back({pieceStart, pieceEnd, index, index, bidi.rightToLeft, script->script});
        }
      }
    }
    if (bidi.rightToLeft) std::reverse(items.begin() + first, items.end());
  }
  return items;
}

struct HbBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~HbBuffer() { hb_buffer_destroy(buffer); }
};

// What one face piece of an item is shaped with, and how it stands: down
// the line when upright, else along it, lying on its side in a vertical line.
struct PieceShaping {
  const Item& item;
  const LineRuns& runs;
  const RunAttributes& attributes;
  const FacePiece& piece;
  bool verticalLine;
  bool upright;
};

// How much wider FreeType's emboldening makes a glyph: a 24th of the em.
double emboldenedWidening(double size) {
  return size / 24;
}

// The piece shaped by HarfBuzz with the line as its context; clusters
// become offsets in the layout's text.
OSStatus shapeWithHarfBuzz(const LineInputs& state, const TextSpan& line,
                           const PieceShaping& shaping, const HarfBuzzFont& font,
                           PieceGlyphs* glyphs) {
  const RunAttributes& attributes = shaping.attributes;
  HbBuffer hb;
  hb_buffer_add_utf16(hb.buffer, reinterpret_cast<const uint16_t*>(state.text + line.start),
                      static_cast<int>(line.end - line.start),
                      static_cast<unsigned>(shaping.piece.start),
                      static_cast<int>(shaping.piece.end - shaping.piece.start));
  hb_buffer_set_direction(hb.buffer, shaping.upright            ? HB_DIRECTION_TTB
                                     : shaping.item.rightToLeft ? HB_DIRECTION_RTL
                                                                : HB_DIRECTION_LTR);
  hb_buffer_set_script(hb.buffer, shaping.item.script);
  if (attributes.language != nullptr) {
    hb_buffer_set_language(hb.buffer, hb_language_from_string(attributes.language, -1));
  }
  hb_buffer_guess_segment_properties(hb.buffer);
  if (!hb_buffer_allocation_successful(hb.buffer)) return memFullErr;
  std::vector<hb_feature_t> features = openTypeFeatures(attributes.features);
  if (!attributes.kerning) {
    features.push_back(
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
  }
  hb_shape(font.get(), hb.buffer, features.data(), static_cast<unsigned>(features.size()));
  // A font whose lookups make glyphs without end stops HarfBuzz at its
  // buffer's limit, which it reports as a failed allocation; the glyphs made
  // by then are shaped and positioned, and are laid out as they are.
  const bool shaped = hb_buffer_get_content_type(hb.buffer) == HB_BUFFER_CONTENT_TYPE_GLYPHS &&
                      hb_buffer_get_length(hb.buffer) > 0;
  if (!hb_buffer_allocation_successful(hb.buffer) && !shaped) return memFullErr;
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(hb.buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(hb.buffer, &count);
  glyphs->infos.assign(infos, infos + count);
  glyphs->positions.assign(positions, positions + count);
  for (hb_glyph_info_t& info : glyphs->infos) info.cluster += line.start;
  return noErr;
}

// HarfBuzz lays a piece of a right-to-left script that goes left to right
// (digits in Hebrew text) out in the script's direction or its own by what
// the whole piece holds (numbers and no letters, say): cut out of a longer
// piece, it may go the other way. Such a piece is shaped on its own.
bool shapesAlikeCut(const PieceShaping& shaping) {
  return shaping.upright || shaping.item.rightToLeft ||
         hb_script_get_horizontal_direction(shaping.item.script) != HB_DIRECTION_RTL;
}

// The piece's glyphs, cut out of a stretch shaped before where that is
// safe, else shaped (and kept for the lines to come).
OSStatus pieceGlyphs(const LineInputs& state, const TextSpan& line, const PieceShaping& shaping,
                     const HarfBuzzFont& font, ShapingMemo* memo, GlyphStretch* glyphs) {
  const PieceKey key{shaping.runs.first(shaping.item).style,
                     shaping.attributes.styleRevision,
                     shaping.piece.face.font,
                     shaping.piece.face.syntheticBold,
                     shaping.item.rightToLeft,
                     shaping.upright,
                     shaping.item.script};
  const PiecePlace place{static_cast<UniCharArrayOffset>(line.start + shaping.piece.start),
                         static_cast<UniCharArrayOffset>(line.start + shaping.piece.end),
                         line.start, line.end};
  if (!shapesAlikeCut(shaping)) memo = nullptr;
  if (memo != nullptr && memo->cut(key, place, glyphs)) return noErr;
  auto found = std::make_shared<PieceGlyphs>();
  if (OSStatus status = shapeWithHarfBuzz(state, line, shaping, font, found.get())) return status;
  // Shared with the memo, not copied: a paragraph's glyphs are many.
  if (memo != nullptr) memo->keep(key, place, found);
  const size_t count = found->infos.size();
  *glyphs = GlyphStretch{std::move(found), 0, count};
  return noErr;
}

// The style's glyph transform after a synthetic width along the line.
GlyphMatrix drawnMatrix(const GlyphMatrix& font, double width) {
  return GlyphMatrix{font.a * width, font.b, font.c * width, font.d};
}

// Glyphs on their side in a vertical line have their em box centred on it.
double sidewaysCentring(const PieceShaping& shaping) {
  if (!shaping.verticalLine || shaping.upright) return 0;
  return -(shaping.attributes.ascent - shaping.attributes.descent) / 2;
}

// Where shaping puts a line: its glyphs, or for line breaking only their
// widths; the line's advance, ascent and descent either way.
struct LineOutput {
  ShapedLine* shaped;
  std::vector<GlyphWidth>* widths;  // set: the glyphs' widths, not the glyphs
};

// The piece's glyphs appended to the line, from its end so far.
OSStatus shapePiece(const LineInputs& state, const TextSpan& line, const PieceShaping& shaping,
                    ShapingMemo* memo, const LineOutput& output) {
  ShapedLine* const shaped = output.shaped;
  const HarfBuzzFont font = harfBuzzFont(shaping.piece.face.font, shaping.piece.face.coordinates);
  if (!font) return kATSUInvalidFontErr;
  GlyphStretch stretch;
  if (OSStatus status = pieceGlyphs(state, line, shaping, font, memo, &stretch)) return status;
  const PieceGlyphs& glyphs = *stretch.glyphs;
  const RunAttributes& attributes = shaping.attributes;
  const double size = toPoints(attributes.fontAndSize.size);
  const double toPoints = size / font.unitsPerEm();
  const StyledFace& face = shaping.piece.face;
  const GlyphMatrix matrix = drawnMatrix(attributes.fontMatrix, face.syntheticWidth);
  // The space before each cluster comes first in reading order.
  const bool rightToLeft = shaping.item.rightToLeft;
  const double leading = rightToLeft ? attributes.afterShift : attributes.beforeShift;
  const double trailing = rightToLeft ? attributes.beforeShift : attributes.afterShift;
  // A tab draws nothing: it takes the space's glyph where the font has one.
  hb_codepoint_t space = 0;
  if (!hb_font_get_nominal_glyph(font.get(), ' ', &space)) space = 0;
  const std::optional<UniCharArrayOffset> hyphenAt = shownHyphen(state, line);
  const hb_codepoint_t hyphen = hyphenAt ? hyphenGlyph(font) : 0;
  const double centring = sidewaysCentring(shaping);
  const bool upright = shaping.upright;
  const GlyphVector fontOffset =
      intoLine({}, {attributes.fontOffset.x, attributes.fontOffset.y}, upright);
  GlyphRun run;
  run.font = face.font;
  run.size = size;
  run.syntheticBold = face.syntheticBold;
  run.syntheticItalic = face.syntheticItalic;
  run.matrix = matrix;
  run.upright = upright;
  run.coordinates = face.coordinates;
  const size_t begin = stretch.begin;
  const size_t end = stretch.end;
  for (size_t index = begin; index < end; ++index) {
    const hb_glyph_position_t& position = glyphs.positions[index];
    const UniCharArrayOffset offset = glyphs.infos[index].cluster;
    const bool invisible = isInvisibleControl(state.text[offset]);
    const bool hyphenates = hyphen != 0 && offset == hyphenAt;
    const double shapedAdvance = hyphenates ? lineAdvance(font, hyphen, upright)
                                 : upright  ? -position.y_advance
                                            : position.x_advance;
    double advance = invisible ? 0 : shapedAdvance * toPoints * (upright ? matrix.d : matrix.a);
    if (advance != 0) {
      if (face.syntheticBold) advance += emboldenedWidening(size);
      advance = attributes.imposedWidth.value_or(advance) + attributes.tracking;
    }
    const bool opens = index == begin || glyphs.infos[index - 1].cluster != offset;
    const bool closes = index + 1 == end || glyphs.infos[index + 1].cluster != offset;
    const double before = opens && !invisible ? leading : 0;
    const double after = closes && !invisible ? trailing : 0;
    if (output.widths != nullptr) {
      output.widths->push_back({offset, before + advance + after, size});
      shaped->advance += before + advance + after;
      continue;
    }
    hb_codepoint_t glyph = glyphs.infos[index].codepoint;
    if (state.text[offset] == kTab && space != 0) glyph = space;
    if (invisible) glyph = kATSDeletedGlyphcode;
    if (hyphenates) glyph = hyphen;
    // HarfBuzz offsets upright glyphs from the pen to their own origins;
    // what the font's positioning adds to that moves their place.
    const GlyphVector origin = upright ? verticalOrigin(font, glyph, true) : GlyphVector{0, 0};
    const GlyphVector shift = intoLine(
        matrix,
        {(position.x_offset + origin.x) * toPoints, (position.y_offset + origin.y) * toPoints},
        upright);
    const GlyphVector toOrigin =
        intoLine(matrix, {-origin.x * toPoints, -origin.y * toPoints}, upright);
    // A glyph is drawn in the style of its cluster's first character.
    const ATSUStyle style = shaping.runs.styleAt(shaping.item, offset);
    if (index == begin || style != run.style) {
      run.style = style;
      shaped->openRun(run);
    }
    const double x = shaped->advance + before + shift.x + fontOffset.x;
    shaped->appendGlyph(
        {static_cast<GlyphID>(glyph), rightToLeft, offset},
        {x, shift.y + fontOffset.y + attributes.crossShift + centring, before + advance + after, x},
        {toOrigin.x, toOrigin.y});
    shaped->advance += before + advance + after;
  }
  return noErr;
}

// The item's face pieces, in visual order.
std::vector<FacePiece> facePieces(const LineInputs& state, const TextSpan& line, const Item& item,
                                  const RunAttributes& attributes) {
  std::vector<FacePiece> pieces =
      state.transientFontMatching
          ? piecesByFace(state.text + line.start, item.start, item.end, attributes)
          : std::vector<FacePiece>{FacePiece{item.start, item.end, runFaceOf(attributes)}};
  // A fallback face goes where the style's variations put it on its own axes.
  for (FacePiece& piece : pieces) {
    piece.face.coordinates = faceCoordinates(piece.face.font, attributes.variations);
  }
  if (item.rightToLeft) std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

// How far a run reaches above and below its line, or in a vertical line
// right and left of it: a vertical run's vertical metrics, a horizontal
// one's glyphs on their side half its height each way.
struct CrossExtent {
  double ascent;
  double descent;
};
CrossExtent crossExtent(const RunAttributes& run, bool verticalLine) {
  if (!verticalLine) return {run.ascent, run.descent};
  const double halfEm = (run.ascent + run.descent) / 2;
  if (!run.vertical) return {halfEm, halfEm};
  return {run.verticalAscent, run.verticalDescent};
}

// The face piece cut where its characters' orientation changes, in visual
// order, when it lies in a vertical line.
std::vector<OrientedPiece> orientedPieces(const LineInputs& state, const TextSpan& line,
                                          const Item& item, const RunAttributes& attributes,
                                          const FacePiece& piece, bool verticalLine) {
  if (!verticalLine || !attributes.vertical) return {{piece.start, piece.end, false}};
  std::vector<OrientedPiece> pieces =
      piecesByOrientation(state.text + line.start, piece.start, piece.end, piece.face.font);
  if (item.rightToLeft) std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

// An empty line is as tall as the style at its place.
OSStatus measureEmptyLine(const LineInputs& state, const TextSpan& line, ShapedLine* shaped) {
  for (const StyleRun& run : state.runs) {
    if (run.start > line.start || line.start > run.start + run.length) continue;
    RunAttributes attributes;
    if (OSStatus status = readRunAttributes(run.style, &attributes)) return status;
    shaped->vertical = attributes.vertical;
    const CrossExtent extent = crossExtent(attributes, attributes.vertical);
    shaped->ascent = extent.ascent;
    shaped->descent = extent.descent;
    break;
  }
  return noErr;
}

// The line's directional runs, from its paragraph's levels where they hold
// it; a line across a paragraph separator of the bidi algorithm's alone (an
// information separator, which ends no line) is analysed on its own.
std::optional<std::vector<DirectionalRun>> directionalRuns(const LineInputs& state,
                                                           const TextSpan& line, bool rightToLeft,
                                                           const ParagraphBidi* paragraph) {
  if (paragraph != nullptr && paragraph->holds(line.start, line.end, rightToLeft)) {
    if (std::optional<std::vector<DirectionalRun>> runs =
            paragraph->lineRuns(line.start, line.end)) {
      return runs;
    }
  }
  return visualRuns(state.text + line.start, line.end - line.start, rightToLeft);
}

// The line's script runs, from its paragraph's where they hold it.
std::vector<ScriptRun> lineScripts(const LineInputs& state, const TextSpan& line,
                                   const ParagraphScripts* paragraph) {
  if (paragraph != nullptr && paragraph->holds(line.start, line.end)) {
    return paragraph->lineRuns(line.start, line.end);
  }
  return scriptRuns(state.text + line.start, line.end - line.start);
}

OSStatus shapeGlyphs(const LineInputs& state, const TextSpan& line, bool rightToLeft,
                     ShapingMemo* memo, const ParagraphAnalysis& paragraph,
                     const LineOutput& output) {
  ShapedLine* const shaped = output.shaped;
  const std::optional<std::vector<DirectionalRun>> directional =
      directionalRuns(state, line, rightToLeft, paragraph.bidi);
  if (!directional) return kATSULowLevelErr;
  LineRuns runs{state.runs, {}};
  if (OSStatus status = readLineRuns(state, line, &runs)) return status;
  const bool vertical = std::any_of(runs.attributes.begin(), runs.attributes.end(),
                                    [](const RunAttributes& run) { return run.vertical; });
  shaped->vertical = vertical;
  if (output.widths == nullptr)
    shaped->reserve(line.end - line.start);  // about one glyph a
                                             // character
  const std::vector<ScriptRun> scripts = lineScripts(state, line, paragraph.scripts);
  for (const Item& item : itemize(state, line, *directional, scripts, runs)) {
    const RunAttributes& attributes = runs.of(item);
    for (const FacePiece& piece : facePieces(state, line, item, attributes)) {
      for (const OrientedPiece& oriented :
           orientedPieces(state, line, item, attributes, piece, vertical)) {
        const FacePiece part{oriented.start, oriented.end, piece.face};
        if (OSStatus status =
                shapePiece(state, line, {item, runs, attributes, part, vertical, oriented.upright},
                           memo, output)) {
          return status;
        }
      }
    }
    // A run shifted up reaches higher and less far down.
    for (size_t index = item.firstRun; index <= item.lastRun; ++index) {
      const RunAttributes& run = runs.attributes[index];
      const CrossExtent extent = crossExtent(run, vertical);
      shaped->ascent = std::max(shaped->ascent, extent.ascent + run.crossShift);
      shaped->descent = std::max(shaped->descent, extent.descent - run.crossShift);
    }
  }
  applyTabStops(state.tabs, state.text, decimalTabCharacter(state), shaped);
  return noErr;
}

}  // namespace

OSStatus shapeLine(const LineInputs& state, const TextSpan& line, ShapedLine* shaped,
                   ShapingMemo* memo, const ParagraphAnalysis& paragraph) {
  if (state.runs.empty()) return kATSUNoStyleRunsAssignedErr;
  *shaped = ShapedLine{};
  const LineSettings settings = readLineSettings(state, line.start);
  const OSStatus status = line.start == line.end
                              ? measureEmptyLine(state, line, shaped)
                              : shapeGlyphs(state, line, settings.rightToLeft, memo, paragraph,
                                            LineOutput{shaped, nullptr});
  if (status != noErr) return status;
  placeInLineWidth(settings, line.end == state.end(), state.text,
                   endWithoutHangingSpace(state.text, line.start, line.end), shaped);
  shaped->rotation = shaped->vertical ? settings.rotation - 90 : settings.rotation;
  shaped->lineAscent = settings.forcedAscent.value_or(shaped->ascent);
  shaped->lineDescent = settings.forcedDescent.value_or(shaped->descent);
  return noErr;
}

OSStatus shapeWidths(const LineInputs& state, const TextSpan& line, std::vector<GlyphWidth>* widths,
                     ShapingMemo* memo, const ParagraphAnalysis& paragraph) {
  if (state.runs.empty()) return kATSUNoStyleRunsAssignedErr;
  widths->clear();
  if (line.start == line.end) return noErr;
  widths->reserve(line.end - line.start);
  ShapedLine shaped;
  return shapeGlyphs(state, line, LineControls(state, line.start).rightToLeft(), memo, paragraph,
                     LineOutput{&shaped, widths});
}

}  // namespace platform::atsui
