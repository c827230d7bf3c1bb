// A shaped line as its glyphs' arrays and the runs that cut them: what
// varies from glyph to glyph (the glyph, its cluster and direction; its
// place and advance) is an array over the whole line in visual order, and
// what a stretch of glyphs shares (the style it is drawn in, its face, size,
// transform and orientation) is said once, by the run that holds them.
// Consecutive runs always differ in what they share, so each run is drawn
// with one font and one colour.
//
// Points, y up, from the line origin. A vertical line runs down from its
// origin, x along it and y across it (up in the line is right on the page).
#pragma once

#include <cstddef>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"
#include "atsui/styles/glyph_matrix.h"

namespace platform::atsui {

struct GlyphRun {
  size_t begin = 0;  // the run's glyphs: [begin, end) of the line's arrays
  size_t end = 0;
  ATSUStyle style = nullptr;   // drawn in: the style of its clusters' first characters
  ATSUFontID font = 0;         // the face its glyphs come from: the style's, or a fallback
  double size = 0;             // points
  bool syntheticBold = false;  // the face lacks the weight or slant asked for
  bool syntheticItalic = false;
  GlyphMatrix matrix;  // the style's glyph transform, with any synthetic width
  // In a vertical line, turned to stand upright on the page.
  bool upright = false;
  FaceCoordinates coordinates = kOwnCoordinates;  // of the face, on its variation axes

  size_t length() const { return end - begin; }
};

// Whether two runs' glyphs are drawn the same way (their places aside).
bool drawsAlike(const GlyphRun& a, const GlyphRun& b);

// A glyph as shaping found it: which, for which characters, which way.
struct ShapedGlyph {
  GlyphID id;
  bool rightToLeft;
  UniCharArrayOffset cluster;  // first character of the glyph's cluster, in the layout's text
};

// Where a glyph lies along and across the line and how far it advances.
struct GlyphPosition {
  double x;  // place in the natural (unjustified, unflushed) line
  double y;  // up: shifts and offsets across the line
  double advance;
  double drawnX;  // place as drawn: justification and flush applied
};

// Where an upright glyph's own origin lies from its place, which is on the
// line's centre at the top of its cell: along the line and across it (left
// of the centre, so negative).
struct GlyphOrigin {
  double along = 0;
  double across = 0;
};

struct ShapedLine {
  // Per glyph, in visual order.
  std::vector<ShapedGlyph> glyphs;
  std::vector<GlyphPosition> positions;
  std::vector<GlyphOrigin> origins;  // a vertical line's only; the others' are all zero
  std::vector<GlyphRun> runs;        // in visual order, covering every glyph, none empty

  double advance = 0;  // the line's natural width, tabs included
  double ascent = 0;   // maxima over the line's runs, positive;
                       // a vertical line's to its right and left
  double descent = 0;
  bool vertical = false;
  // How the line is drawn: its frame rotated about its origin (degrees,
  // counter-clockwise: the line's rotation, a quarter turn less for a
  // vertical line), and as tall as forced by the line or layout controls or
  // else its natural ascent and descent.
  double rotation = 0;
  double lineAscent = 0;
  double lineDescent = 0;

  size_t glyphCount() const { return glyphs.size(); }
  GlyphOrigin originOf(size_t glyph) const {
    return origins.empty() ? GlyphOrigin{} : origins[glyph];
  }
  // The run holding the glyph.
  const GlyphRun& runOf(size_t glyph) const;

  // Room for this many glyphs.
  void reserve(size_t glyphCount);
  // The glyphs appended from now on go in a run of these attributes: the
  // last run when it draws alike, else a new one.
  void openRun(const GlyphRun& attributes);
  // A glyph appended to the run opened last; its origin is kept in a
  // vertical line. Inline: every glyph of every line passes through it.
  void appendGlyph(const ShapedGlyph& glyph, const GlyphPosition& position,
                   const GlyphOrigin& origin) {
    glyphs.push_back(glyph);
    positions.push_back(position);
    if (vertical) origins.push_back(origin);
    runs.back().end = glyphs.size();
  }
};

}  // namespace platform::atsui
