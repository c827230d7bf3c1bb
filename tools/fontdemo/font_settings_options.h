// The values of render's --variation and --feature options: axis values by
// tag (wght=650,wdth=80), and features as the feature registry's
// TYPE:SELECTOR or, for convenience, as OpenType feature tags (smcp; -liga
// turns one off).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fontdemo {

struct FontFeatureChoice {
  int32_t type;
  int32_t selector;
};

// Throw UsageError, naming the option, for anything they cannot use.
std::vector<std::pair<std::string, double>> parseVariations(const std::string& option,
                                                            const std::string& text);
FontFeatureChoice parseFeature(const std::string& option, const std::string& text);

}  // namespace fontdemo
