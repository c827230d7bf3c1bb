// ATSFontVXN's variation axes, named instances and feature types: the
// functions behind the members that the font class adds after its published
// ones. Each call's status lands in Lasterror.
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"

namespace font_settings_members {

int32_t VariationCount(REALobject instance);
// The axis's tag ("wght"), its range and default through the byref
// parameters; nil for an index past the axes.
REALstring VariationAxis(REALobject instance, int32_t index, double* minimum, double* defaultValue,
                         double* maximum);
int32_t VariationNameCode(REALobject instance, REALstring axis);
int32_t InstanceCount(REALobject instance);
double InstanceValue(REALobject instance, int32_t index, REALstring axis);
int32_t InstanceNameCode(REALobject instance, int32_t index);
int32_t FeatureTypeCount(REALobject instance);
int32_t FeatureType(REALobject instance, int32_t index);
int32_t FeatureSelectorCount(REALobject instance, int32_t featureType);
int32_t FeatureSelector(REALobject instance, int32_t featureType, int32_t index);
uint8_t FeatureSelectorIsDefault(REALobject instance, int32_t featureType, int32_t index);
uint8_t FeatureIsExclusive(REALobject instance, int32_t featureType);
int32_t FeatureNameCode(REALobject instance, int32_t featureType, int32_t selector);

}  // namespace font_settings_members
