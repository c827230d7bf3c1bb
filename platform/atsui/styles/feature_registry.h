// The feature registry's types and selectors as OpenType features: which
// types are exclusive, and the OpenType feature each selector turns on or
// off, so that a style's features reach HarfBuzz and a font's OpenType
// features can be offered as types and selectors.
#pragma once

#include <vector>

#include <hb.h>

#include "atsui/styles/font_settings.h"

namespace platform::atsui {

// One selector that turns an OpenType feature on. Of a paired type, the
// selector after it (odd) turns it off; of an exclusive type, any other
// selector of the type does.
// A valued mapping (alternates, ornaments) gives the selector as the
// feature's value: the font's n-th alternate for selector n, none for 0.
struct FeatureMapping {
  ATSUFontFeatureType type;
  ATSUFontFeatureSelector selector;
  hb_tag_t tag;
  bool valued = false;
};

// Every mapping, in the registry's order of types.
const std::vector<FeatureMapping>& featureMappings();

// Whether the type's selectors exclude each other (else they come in
// on/off pairs).
bool isExclusiveFeatureType(ATSUFontFeatureType type);

// Whether HarfBuzz applies the OpenType feature unless told otherwise.
bool isOnByDefault(hb_tag_t tag);

// Sets the feature, first unsetting the ones it excludes: the type's other
// selectors when the type is exclusive, else the other half of its on/off
// pair.
void setFontFeature(FontFeatures& features, FontFeature feature);

// The OpenType settings the features make, for the whole text, in the
// features' order (a later setting of a tag wins).
std::vector<hb_feature_t> openTypeFeatures(const FontFeatures& features);

}  // namespace platform::atsui
