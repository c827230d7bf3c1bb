// A variable font's axes and named instances, read through the plugin's font
// class: as tables for `fontdemo metrics`, as JSON for its --json and the
// specimen's, and as the values a style takes to stand at an instance.
#pragma once

#include <host/host.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "json_writer.h"

namespace fontdemo {

struct VariationAxis {
  std::string tag;
  std::optional<std::string> name;  // from the font's name table
  double minimum = 0, defaultValue = 0, maximum = 0;
};

struct NamedInstance {
  std::optional<std::string> name;
  std::vector<double> values;  // one for each axis, in the axes' order
};

struct FontVariations {
  std::vector<VariationAxis> axes;  // none for a font without variations
  std::vector<NamedInstance> instances;

  // The instance's values by axis tag, as ATSUStyleVXN.SetVariation takes them.
  std::vector<std::pair<std::string, double>> settingsOf(const NamedInstance& instance) const;
};

FontVariations fontVariations(host::Runtime& runtime, host::Object& font);

// Two tables, "variation axes" and "named instances"; nothing for a font
// without variations.
void printAxesAndInstances(const FontVariations& variations, std::ostream& out);

// Members "axes" ([{tag, name, minimum, default, maximum}]) and "instances"
// ([{name, values: {TAG: value}}]) of the object being written; empty arrays
// for a font without variations.
void writeAxesAndInstances(const FontVariations& variations, JsonWriter& json);

}  // namespace fontdemo
