/*
 * Reads a font's axes and named instances through HarfBuzz and works out where a set of variations
 * puts it. designCoordinates is the centre: it overlays the variations on the font's own position,
 * and fontVariationSettings pairs its result with the axis tags. Lists of coordinates follow the
 * order of fontAxes, so an index means the same axis in each of them.
 */
#include "atsui/faces/font_axes.h"

#include <algorithm>

#include <hb-ot.h>

#include "atsui/faces/hb_font_cache.h"
#include "framework/fixed_point.h"

namespace platform::atsui {

std::vector<FontAxis> fontAxes(ATSUFontID font) {
  const HarfBuzzFont shaping = harfBuzzFont(font);
  if (!shaping) return {};
  hb_face_t* face = hb_font_get_face(shaping.get());
  unsigned count = hb_ot_var_get_axis_count(face);
  std::vector<hb_ot_var_axis_info_t> infos(count);
  // count goes in as the room in infos and comes back as the number of entries written, which is
  // what the loop below trusts.
  hb_ot_var_get_axis_infos(face, 0, &count, infos.data());
  std::vector<FontAxis> axes;
  for (unsigned index = 0; index < count; ++index) {
    const hb_ot_var_axis_info_t& info = infos[index];
    axes.push_back(FontAxis{info.tag, info.min_value, info.default_value, info.max_value,
                            static_cast<unsigned>(info.name_id)});
  }
  return axes;
}

std::vector<FontInstance> fontInstances(ATSUFontID font) {
  const HarfBuzzFont shaping = harfBuzzFont(font);
  if (!shaping) return {};
  hb_face_t* face = hb_font_get_face(shaping.get());
  const unsigned axisCount = hb_ot_var_get_axis_count(face);
  std::vector<FontInstance> instances(hb_ot_var_get_named_instance_count(face));
  for (unsigned index = 0; index < instances.size(); ++index) {
    FontInstance& instance = instances[index];
    instance.nameId =
        static_cast<unsigned>(hb_ot_var_named_instance_get_subfamily_name_id(face, index));
    // Sized before the call, because HarfBuzz writes straight into the buffer and no further than
    // the count it is given.
    instance.coordinates.resize(axisCount);
    unsigned count = axisCount;
    hb_ot_var_named_instance_get_design_coords(face, index, &count, instance.coordinates.data());
  }
  return instances;
}

std::vector<float> designCoordinates(ATSUFontID font, const FontVariations& variations) {
  const HarfBuzzFont shaping = harfBuzzFont(font);
  if (!shaping) return {};
  const std::vector<FontAxis> axes = fontAxes(font);
  std::vector<float> coordinates(axes.size());
  unsigned count = 0;
  // The array belongs to the HarfBuzz font, so shaping must stay in scope while own is read. It
  // can be null, in which case the axis defaults stand in.
  const float* own = hb_font_get_var_coords_design(shaping.get(), &count);
  for (size_t index = 0; index < axes.size(); ++index) {
    const FontAxis& axis = axes[index];
    float value = own != nullptr && index < count ? own[index] : axis.defaultValue;
    if (const auto set = variations.find(axis.tag); set != variations.end()) {
      value = static_cast<float>(toPoints(set->second));
    }
    // Clamping comes last, so it covers both sources of the value: on an axis from 100 to 900, a
    // variation of 1000 gives 900.
    coordinates[index] = std::clamp(value, axis.minimum, axis.maximum);
  }
  return coordinates;
}

// Each axis is listed, even those the variations leave alone, because HarfBuzz puts axes missing
// from a list of settings at their defaults, which would lose a named instance's position.
std::vector<hb_variation_t> fontVariationSettings(ATSUFontID font,
                                                  const FontVariations& variations) {
  const std::vector<FontAxis> axes = fontAxes(font);
  const std::vector<float> coordinates = designCoordinates(font, variations);
  std::vector<hb_variation_t> settings;
  // Both bounds are checked since the two lists come from separate calls, and either may be empty.
  for (size_t index = 0; index < axes.size() && index < coordinates.size(); ++index) {
    settings.push_back(hb_variation_t{axes[index].tag, coordinates[index]});
  }
  return settings;
}

}  // namespace platform::atsui
