// A style's font features and font variations, beside its attributes.
#pragma once

#include <map>
#include <set>
#include <utility>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// (type, selector) pairs of the feature registry, in that order.
using FontFeature = std::pair<ATSUFontFeatureType, ATSUFontFeatureSelector>;
using FontFeatures = std::set<FontFeature>;

// Axis values by axis tag, in the axis's own units, as set (a font keeps
// each within its axis's range when it uses it).
using FontVariations = std::map<ATSUFontVariationAxis, ATSUFontVariationValue>;

// Lists up to maximum of the features or variations into the two arrays
// (either may be null) and the count of them all into *actual (may be null).
template <typename Settings, typename First, typename Second>
void listSettings(const Settings& settings, ItemCount maximum, First firsts[], Second seconds[],
                  ItemCount* actual) {
  ItemCount index = 0;
  for (auto setting = settings.begin(); setting != settings.end() && index < maximum;
       ++setting, ++index) {
    if (firsts != nullptr) firsts[index] = setting->first;
    if (seconds != nullptr) seconds[index] = setting->second;
  }
  if (actual != nullptr) *actual = static_cast<ItemCount>(settings.size());
}

}  // namespace platform::atsui
