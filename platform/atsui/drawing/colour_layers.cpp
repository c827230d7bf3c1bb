/*
 * Draws glyphs of layered colour fonts, or turns them into the plain shapes they are made of. Both
 * entry points first ask a per-thread cache whether the font has colour layers, and take a short
 * path when it has none. Drawing sends stretches of plain glyphs to cairo together and hands each
 * layered glyph to a painter, which borrows cairo's source as the text colour and puts it back
 * after each glyph. Expanding follows the same layer lists but keeps only shapes and places,
 * without colours.
 */
#include "atsui/drawing/colour_layers.h"

#include <hb-ot.h>

#include <unordered_map>

#include "atsui/faces/hb_font_cache.h"

namespace platform::atsui {
namespace {

constexpr unsigned kTextColourIndex = 0xFFFF;

class LayerPainter {
 public:
  // Takes its own reference to the current source, since cairo drops its one as soon as a layer
  // colour is set. The painter must therefore be made while the text's colour is still selected.
  LayerPainter(cairo_t* cairo, hb_face_t* face)
      : cairo_(cairo), face_(face), text_(cairo_pattern_reference(cairo_get_source(cairo))) {
    // Asked first without a buffer for the number of colours, then again to fill one. A font
    // without a palette gives zero, and all its layers fall back to the text's colour.
    unsigned count = hb_ot_color_palette_get_colors(face, 0, 0, nullptr, nullptr);
    palette_.resize(count);
    hb_ot_color_palette_get_colors(face, 0, 0, &count, palette_.data());
    palette_.resize(count);
    double red = 0, green = 0, blue = 0;
    // Only a solid colour has an alpha to read; for a gradient or another pattern the palette
    // colours keep their own alpha unchanged.
    if (cairo_pattern_get_rgba(text_, &red, &green, &blue, &textAlpha_) != CAIRO_STATUS_SUCCESS) {
      textAlpha_ = 1;
    }
  }
  ~LayerPainter() {
    cairo_set_source(cairo_, text_);
    cairo_pattern_destroy(text_);
  }
  LayerPainter(const LayerPainter&) = delete;
  LayerPainter& operator=(const LayerPainter&) = delete;

  // Paints the glyph's layers; false for a glyph without any.
  bool paint(const cairo_glyph_t& glyph) {
    unsigned count = hb_ot_color_glyph_get_layers(face_, static_cast<hb_codepoint_t>(glyph.index),
                                                  0, nullptr, nullptr);
    if (count == 0) return false;
    layers_.resize(count);
    hb_ot_color_glyph_get_layers(face_, glyph.index, 0, &count, layers_.data());
    for (unsigned index = 0; index < count; ++index) {
      selectLayerColour(layers_[index].color_index);
      // Every layer goes at the glyph's own place, and in the font's order, so later layers cover
      // earlier ones.
      const cairo_glyph_t layer{layers_[index].glyph, glyph.x, glyph.y};
      cairo_show_glyphs(cairo_, &layer, 1);
    }
    // Puts the text's colour back, as the plain glyphs that follow are shown with whatever source
    // is set.
    cairo_set_source(cairo_, text_);
    return true;
  }

 private:
  // A palette colour keeps the text's transparency on top of its own.
  void selectLayerColour(unsigned colourIndex) {
    // An index beyond the palette is treated like a request for the text's colour, which also
    // keeps the lookup below within bounds.
    if (colourIndex == kTextColourIndex || colourIndex >= palette_.size()) {
      cairo_set_source(cairo_, text_);
      return;
    }
    const hb_color_t colour = palette_[colourIndex];
    // HarfBuzz gives components from 0 to 255 and cairo wants 0 to 1. A palette alpha of 128 under
    // text of alpha 0.5 comes to about 0.25.
    cairo_set_source_rgba(cairo_, hb_color_get_red(colour) / 255.0,
                          hb_color_get_green(colour) / 255.0, hb_color_get_blue(colour) / 255.0,
                          hb_color_get_alpha(colour) / 255.0 * textAlpha_);
  }

  cairo_t* const cairo_;
  hb_face_t* const face_;
  cairo_pattern_t* const text_;
  double textAlpha_ = 1;
  std::vector<hb_color_t> palette_;
  std::vector<hb_ot_color_layer_t> layers_;
};

// The font's HarfBuzz font when the font has colour layers, else empty.
// Whether it has is asked once a thread (fonts are never numbered again);
// only fonts that have them need their HarfBuzz font.
HarfBuzzFont layeredFont(ATSUFontID font) {
  // One map for each thread, so it needs no lock.
  thread_local std::unordered_map<ATSUFontID, bool> layered;
  const auto known = layered.find(font);
  if (known != layered.end() && !known->second) return HarfBuzzFont();
  HarfBuzzFont shaping = harfBuzzFont(font);
  const bool hasLayers = shaping && hb_ot_color_has_layers(hb_font_get_face(shaping.get()));
  if (known == layered.end()) layered.emplace(font, hasLayers);
  return hasLayers ? shaping : HarfBuzzFont();
}

unsigned layerCount(hb_face_t* face, unsigned long glyph) {
  return hb_ot_color_glyph_get_layers(face, static_cast<hb_codepoint_t>(glyph), 0, nullptr,
                                      nullptr);
}

}  // namespace

void showColourGlyphs(cairo_t* cairo, ATSUFontID font, const std::vector<cairo_glyph_t>& glyphs) {
  const HarfBuzzFont layered = layeredFont(font);
  if (!layered) {
    cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
    return;
  }
  hb_face_t* face = hb_font_get_face(layered.get());
  LayerPainter painter(cairo, face);
  // Glyphs without layers go to cairo together, in order with the others.
  size_t plain = 0;
  // Runs one step past the last glyph to show the plain glyphs still waiting. For plain, plain,
  // layered, plain: step 2 shows two and paints the third, step 4 shows the last.
  for (size_t index = 0; index <= glyphs.size(); ++index) {
    if (index < glyphs.size() && layerCount(face, glyphs[index].index) == 0) continue;
    // The count is zero when a layered glyph comes first or follows another, and cairo then draws
    // nothing.
    cairo_show_glyphs(cairo, glyphs.data() + plain, static_cast<int>(index - plain));
    if (index < glyphs.size()) painter.paint(glyphs[index]);
    plain = index + 1;
  }
}

void expandColourLayers(ATSUFontID font, std::vector<cairo_glyph_t>* glyphs) {
  const HarfBuzzFont layered = layeredFont(font);
  if (!layered) return;
  hb_face_t* face = hb_font_get_face(layered.get());
  std::vector<cairo_glyph_t> shapes;
  std::vector<hb_ot_color_layer_t> layers;
  // Builds a new list, as one glyph may become several: a plain glyph, one of three layers and
  // another plain one give five shapes in the same order.
  for (const cairo_glyph_t& glyph : *glyphs) {
    unsigned count = layerCount(face, glyph.index);
    if (count == 0) {
      shapes.push_back(glyph);
      continue;
    }
    layers.resize(count);
    hb_ot_color_glyph_get_layers(face, static_cast<hb_codepoint_t>(glyph.index), 0, &count,
                                 layers.data());
    for (unsigned index = 0; index < count; ++index) {
      shapes.push_back({layers[index].glyph, glyph.x, glyph.y});
    }
  }
  *glyphs = std::move(shapes);
}

}  // namespace platform::atsui
