#include "atsui/drawing/glyph_rendering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/drawing/colour_layers.h"
#include "atsui/drawing/loadable_glyphs.h"
#include "atsui/faces/render_faces.h"

namespace platform::atsui {
namespace {

// Synthetic italic leans glyphs by a quarter of their height (kATSItalicQDSkew).
constexpr double kItalicSkew = 0.25;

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

cairo_glyph_t placedGlyph(const ShapedLine& line, size_t glyph) {
  const GlyphOrigin origin = line.originOf(glyph);
  const GlyphPosition& position = line.positions[glyph];
  return cairo_glyph_t{line.glyphs[glyph].id, position.drawnX + origin.along,
                       -(position.y + origin.across)};
}

void placeGlyphs(const ShapedLine& line, size_t begin, size_t end,
                 std::vector<cairo_glyph_t>* placed) {
  placed->clear();
  if (!line.origins.empty()) {
    for (size_t index = begin; index < end; ++index) {
      if (isDrawn(line.glyphs[index].id)) placed->push_back(placedGlyph(line, index));
    }
    return;
  }
  // Only upright glyphs have origins off their places.
  placed->resize(end - begin);
  size_t count = 0;
  for (size_t index = begin; index < end; ++index) {
    const GlyphPosition& position = line.positions[index];
    const GlyphID glyph = line.glyphs[index].id;
    if (isDrawn(glyph)) (*placed)[count++] = {glyph, position.drawnX, -position.y};
  }
  placed->resize(count);
}

OSStatus selectRunFont(cairo_t* cairo, const GlyphRun& run) {
  cairo_font_face_t* face = renderFace(run.font, run.syntheticBold, run.coordinates);
  if (face == nullptr) return kATSUInvalidFontErr;
  cairo_set_font_face(cairo, face);
  cairo_font_face_destroy(face);  // the context holds it now
  // Glyph space has y down, so leaning the tops right takes -y into x, and
  // the style's y-up transform has its off-diagonal turned round.
  cairo_matrix_t lean, transform, font;
  cairo_matrix_init(&lean, 1, 0, run.syntheticItalic ? -kItalicSkew : 0, 1, 0, 0);
  const GlyphMatrix& m = run.matrix;
  cairo_matrix_init(&transform, m.a * run.size, -m.b * run.size, -m.c * run.size, m.d * run.size, 0,
                    0);
  cairo_matrix_multiply(&font, &lean, &transform);
  if (run.upright) {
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

OSStatus showLineGlyphs(cairo_t* cairo, const ShapedLine& line, const LineMarkStyles& styles) {
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(line.glyphCount());
  for (size_t index = 0; index < line.runs.size(); ++index) {
    const GlyphRun& run = line.runs[index];
    if (OSStatus status = selectRunFont(cairo, run)) return status;
    const ATSURGBAlphaColor& colour = styles.of(index).textColour;
    cairo_set_source_rgba(cairo, colourChannel(colour.red), colourChannel(colour.green),
                          colourChannel(colour.blue), colourChannel(colour.alpha));
    placeGlyphs(line, run.begin, run.end, &glyphs);
    if (OSStatus status = checkGlyphsLoad(run.font, glyphs)) return status;
    showColourGlyphs(cairo, run.font, glyphs);
  }
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS ? OSStatus{noErr} : OSStatus{kATSULowLevelErr};
}

}  // namespace platform::atsui
