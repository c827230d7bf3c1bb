#include "atsui/drawing/glyph_rendering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/drawing/colour_layers.h"
#include "atsui/drawing/loadable_glyphs.h"
#include "atsui/faces/render_faces.h"
#include "atsui/styles/style_colour.h"

namespace platform::atsui {
namespace {

// Synthetic italic leans glyphs by a quarter of their height (kATSItalicQDSkew).
constexpr double kItalicSkew = 0.25;

bool sameRun(const PositionedGlyph& a, const PositionedGlyph& b) {
  return a.font == b.font && a.size == b.size && a.syntheticBold == b.syntheticBold &&
         a.syntheticItalic == b.syntheticItalic && a.matrix == b.matrix && a.style == b.style &&
         a.upright == b.upright && a.coordinates == b.coordinates;
}

// Unhinted outlines and metrics: glyphs keep their shapes and places at any
// size and transformation, as the line engine laid them out.
const cairo_font_options_t* glyphOptions() {
  static cairo_font_options_t* const options = [] {
    cairo_font_options_t* created = cairo_font_options_create();
    cairo_font_options_set_antialias(created, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(created, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(created, CAIRO_HINT_METRICS_OFF);
    return created;
  }();
  return options;
}

OSStatus selectStyleColour(cairo_t* cairo, ATSUStyle style) {
  ATSURGBAlphaColor colour;
  if (OSStatus status = styleColour(style, &colour)) return status;
  cairo_set_source_rgba(cairo, colourChannel(colour.red), colourChannel(colour.green),
                        colourChannel(colour.blue), colourChannel(colour.alpha));
  return noErr;
}

}  // namespace

double colourChannel(float value) {
  return std::isnan(value) ? 0.0 : static_cast<double>(value);
}

DeviceBox deviceBoxOf(cairo_t* cairo, double left, double top, double right, double bottom) {
  const double corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  DeviceBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const auto& corner : corners) {
    double x = corner[0], y = corner[1];
    cairo_user_to_device(cairo, &x, &y);
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
           std::max(box.bottom, y)};
  }
  return box;
}

std::vector<GlyphRun> glyphRuns(const ShapedLine& line) {
  std::vector<GlyphRun> runs;
  for (size_t index = 0; index < line.glyphs.size(); ++index) {
    if (runs.empty() || !sameRun(line.glyphs[runs.back().begin], line.glyphs[index])) {
      runs.push_back({index, index + 1});
    } else {
      runs.back().end = index + 1;
    }
  }
  return runs;
}

cairo_glyph_t placedGlyph(const PositionedGlyph& glyph) {
  return cairo_glyph_t{glyph.glyph, glyph.drawnX + glyph.originAlong,
                       -(glyph.y + glyph.originAcross)};
}

bool isDrawn(const PositionedGlyph& glyph) {
  return glyph.glyph != kATSDeletedGlyphcode;
}

OSStatus selectGlyphFont(cairo_t* cairo, const PositionedGlyph& glyph) {
  cairo_font_face_t* face = renderFace(glyph.font, glyph.syntheticBold, glyph.coordinates);
  if (face == nullptr) return kATSUInvalidFontErr;
  cairo_set_font_face(cairo, face);
  cairo_font_face_destroy(face);  // the context holds it now
  // Glyph space has y down, so leaning the tops right takes -y into x, and
  // the style's y-up transform has its off-diagonal turned round.
  cairo_matrix_t lean, transform, font;
  cairo_matrix_init(&lean, 1, 0, glyph.syntheticItalic ? -kItalicSkew : 0, 1, 0, 0);
  const GlyphMatrix& m = glyph.matrix;
  cairo_matrix_init(&transform, m.a * glyph.size, -m.b * glyph.size, -m.c * glyph.size,
                    m.d * glyph.size, 0, 0);
  cairo_matrix_multiply(&font, &lean, &transform);
  if (glyph.upright) {
    // A vertical line's frame is turned a quarter clockwise; its upright
    // glyphs turn back: their right is the frame's up, their down its x.
    cairo_matrix_t quarterTurn;
    cairo_matrix_init(&quarterTurn, 0, -1, 1, 0, 0, 0);
    cairo_matrix_multiply(&font, &font, &quarterTurn);
  }
  cairo_set_font_matrix(cairo, &font);
  cairo_set_font_options(cairo, glyphOptions());
  return noErr;
}

OSStatus showLineGlyphs(cairo_t* cairo, const ShapedLine& line) {
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(line.glyphs.size());
  for (const GlyphRun& run : glyphRuns(line)) {
    const PositionedGlyph& first = line.glyphs[run.begin];
    if (OSStatus status = selectGlyphFont(cairo, first)) return status;
    if (OSStatus status = selectStyleColour(cairo, first.style)) return status;
    glyphs.clear();
    for (size_t index = run.begin; index < run.end; ++index) {
      if (isDrawn(line.glyphs[index])) glyphs.push_back(placedGlyph(line.glyphs[index]));
    }
    if (OSStatus status = checkGlyphsLoad(first.font, glyphs)) return status;
    showColourGlyphs(cairo, first.font, glyphs);
  }
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS ? OSStatus{noErr} : OSStatus{kATSULowLevelErr};
}

}  // namespace platform::atsui
