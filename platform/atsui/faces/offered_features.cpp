#include "atsui/faces/offered_features.h"

#include <algorithm>
#include <map>

#include <hb-aat.h>
#include <hb-ot.h>

#include "atsui/faces/hb_font_cache.h"
#include "atsui/faces/morx_defaults.h"
#include "atsui/styles/feature_registry.h"

namespace platform::atsui {
namespace {

std::optional<unsigned> nameIdOf(hb_ot_name_id_t id) {
  if (id == HB_OT_NAME_ID_INVALID) return std::nullopt;
  return static_cast<unsigned>(id);
}

void addSelector(OfferedFeatureType& type, OfferedSelector selector) {
  auto& selectors = type.selectors;
  const auto at = std::lower_bound(selectors.begin(), selectors.end(), selector.selector,
                                   [](const OfferedSelector& kept, ATSUFontFeatureSelector value) {
                                     return kept.selector < value;
                                   });
  if (at == selectors.end() || at->selector != selector.selector) selectors.insert(at, selector);
}

// Whether a half of a pair is on by default: the on half (even) when the
// font's chains turn it on by default, the off half (odd) else; without
// chains, the off half.
bool halfOnByDefault(const std::optional<std::set<FeatureSetting>>& chainDefaults,
                     ATSUFontFeatureType type, ATSUFontFeatureSelector selector) {
  const ATSUFontFeatureSelector onHalf = selector & ~1u;
  const bool onHalfIsDefault =
      chainDefaults &&
      chainDefaults->count({static_cast<uint16_t>(type), static_cast<uint16_t>(onHalf)}) > 0;
  return selector == onHalf ? onHalfIsDefault : !onHalfIsDefault;
}

// Exclusive selectors are each listed; a pair is listed with both halves:
// the table lists the on halves (even selectors), and may list and name an
// off half (odd) too. Every setting the table lists comes first, so that
// the halves it names keep their names.
std::vector<OfferedFeatureType> fromFeatTable(hb_face_t* face) {
  const std::optional<std::set<FeatureSetting>> chainDefaults = morxDefaultSettings(face);
  unsigned count = hb_aat_layout_get_feature_types(face, 0, nullptr, nullptr);
  std::vector<hb_aat_layout_feature_type_t> types(count);
  hb_aat_layout_get_feature_types(face, 0, &count, types.data());
  std::vector<OfferedFeatureType> offered;
  for (hb_aat_layout_feature_type_t type : types) {
    unsigned selectorCount =
        hb_aat_layout_feature_type_get_selector_infos(face, type, 0, nullptr, nullptr, nullptr);
    std::vector<hb_aat_layout_feature_selector_info_t> infos(selectorCount);
    unsigned defaultIndex = HB_AAT_LAYOUT_NO_SELECTOR_INDEX;
    hb_aat_layout_feature_type_get_selector_infos(face, type, 0, &selectorCount, infos.data(),
                                                  &defaultIndex);
    OfferedFeatureType entry;
    entry.type = static_cast<ATSUFontFeatureType>(type);
    entry.exclusive = defaultIndex != HB_AAT_LAYOUT_NO_SELECTOR_INDEX;
    entry.nameId = nameIdOf(hb_aat_layout_feature_type_get_name_id(face, type));
    for (unsigned index = 0; index < selectorCount; ++index) {
      const hb_aat_layout_feature_selector_info_t& info = infos[index];
      const auto listed = static_cast<ATSUFontFeatureSelector>(info.enable);
      const bool onByDefault = entry.exclusive ? index == defaultIndex
                                               : halfOnByDefault(chainDefaults, entry.type, listed);
      addSelector(entry, {listed, onByDefault, nameIdOf(info.name_id)});
    }
    if (!entry.exclusive) {
      for (unsigned index = 0; index < selectorCount; ++index) {
        const auto listed = static_cast<ATSUFontFeatureSelector>(infos[index].enable);
        const ATSUFontFeatureSelector other = listed % 2 == 0 ? listed + 1 : listed - 1;
        addSelector(entry,
                    {other, halfOnByDefault(chainDefaults, entry.type, other), std::nullopt});
      }
    }
    offered.push_back(std::move(entry));
  }
  return offered;
}

struct OpenTypeFeature {
  hb_tag_t table;
  unsigned index;
};

// The font's features by tag, GSUB's first.
std::map<hb_tag_t, OpenTypeFeature> openTypeFeaturesOf(hb_face_t* face) {
  std::map<hb_tag_t, OpenTypeFeature> features;
  for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    std::vector<hb_tag_t> tags(count);
    hb_ot_layout_table_get_feature_tags(face, table, 0, &count, tags.data());
    for (unsigned index = 0; index < count; ++index) {
      features.emplace(tags[index], OpenTypeFeature{table, index});
    }
  }
  return features;
}

// A stylistic set or character variant may name itself in its parameters.
std::optional<unsigned> labelOf(hb_face_t* face, const OpenTypeFeature& feature) {
  hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
  if (!hb_ot_layout_feature_get_name_ids(face, feature.table, feature.index, &label, nullptr,
                                         nullptr, nullptr, nullptr)) {
    return std::nullopt;
  }
  return nameIdOf(label);
}

// An exclusive type is offered with its selector of none (0) when that turns
// no feature on, and on by default; a pair with its off half, on by default
// unless HarfBuzz applies the feature by default.
std::vector<OfferedFeatureType> fromOpenTypeFeatures(hb_face_t* face) {
  const std::map<hb_tag_t, OpenTypeFeature> features = openTypeFeaturesOf(face);
  std::map<ATSUFontFeatureType, OfferedFeatureType> offered;
  for (const FeatureMapping& mapping : featureMappings()) {
    const auto feature = features.find(mapping.tag);
    if (feature == features.end()) continue;
    OfferedFeatureType& type = offered[mapping.type];
    type.type = mapping.type;
    type.exclusive = isExclusiveFeatureType(mapping.type);
    const std::optional<unsigned> label = labelOf(face, feature->second);
    if (type.exclusive) {
      addSelector(type, {mapping.selector, false, label});
    } else {
      const bool onByDefault = isOnByDefault(mapping.tag);
      addSelector(type, {mapping.selector, onByDefault, label});
      addSelector(type, {static_cast<ATSUFontFeatureSelector>(mapping.selector + 1), !onByDefault,
                         std::nullopt});
    }
  }
  std::vector<OfferedFeatureType> list;
  for (auto& [number, type] : offered) {
    if (type.exclusive && type.selectors.front().selector != 0) {
      const bool noneIsAFeature = std::any_of(featureMappings().begin(), featureMappings().end(),
                                              [typeNumber = number](const FeatureMapping& mapping) {
                                                return mapping.type == typeNumber &&
                                                       mapping.selector == 0 && !mapping.valued;
                                              });
      if (!noneIsAFeature) addSelector(type, {0, true, std::nullopt});
    }
    list.push_back(std::move(type));
  }
  return list;
}

}  // namespace

std::vector<OfferedFeatureType> offeredFeatures(ATSUFontID font) {
  const HarfBuzzFont shaping = harfBuzzFont(font);
  if (!shaping) return {};
  hb_face_t* face = hb_font_get_face(shaping.get());
  if (hb_aat_layout_get_feature_types(face, 0, nullptr, nullptr) != 0) {
    return fromFeatTable(face);
  }
  return fromOpenTypeFeatures(face);
}

}  // namespace platform::atsui
