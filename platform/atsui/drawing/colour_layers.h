// Glyphs of colour fonts made of layers (COLR and CPAL): cairo shows only a
// glyph's base outline, in the text's colour; here each of its layers is
// painted in its colour of the font's first palette, or in the text's colour
// where the layer asks for it.
#pragma once

#include <vector>

#include <cairo.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// Shows the glyphs of the font selected into cairo (the font's glyphs, at
// their places), with cairo's source as the text's colour.
void showColourGlyphs(cairo_t* cairo, ATSUFontID font, const std::vector<cairo_glyph_t>& glyphs);

// The glyphs with each glyph of colour layers replaced by its layers at its
// place: the shapes its drawing inks, for image bounds and shadows.
void expandColourLayers(ATSUFontID font, std::vector<cairo_glyph_t>* glyphs);

}  // namespace platform::atsui
