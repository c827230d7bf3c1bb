// A font's variation axes and named instances, as its 'fvar' table gives
// them, and the coordinates a style's variations put it at.
#pragma once

#include <vector>

#include <hb.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/styles/font_settings.h"

namespace platform::atsui {

struct FontAxis {
  ATSUFontVariationAxis tag = 0;
  float minimum = 0;
  float defaultValue = 0;
  float maximum = 0;
  unsigned nameId = 0;  // of the name table
};

struct FontInstance {
  unsigned nameId = 0;             // its subfamily name
  std::vector<float> coordinates;  // one per axis, in the axes' order
};

// Empty for a font without variations, or one ATSUI cannot use.
std::vector<FontAxis> fontAxes(ATSUFontID font);
std::vector<FontInstance> fontInstances(ATSUFontID font);

// Where the font stands on each of its axes, in their order, with the
// variations applied over its own coordinates (a named instance's, or the
// defaults) and kept within each axis's range, as fonts keep them; axes the
// font lacks are ignored. Empty for a font without variations.
std::vector<float> designCoordinates(ATSUFontID font, const FontVariations& variations);

// The variations as HarfBuzz settings, one for every axis of the font: the
// font's coordinates where the variations say nothing.
std::vector<hb_variation_t> fontVariationSettings(ATSUFontID font,
                                                  const FontVariations& variations);

}  // namespace platform::atsui
