/*
 * Turns option text into the numbers a style takes, or throws UsageError. Variations are split at
 * commas and then at the equals sign, with the tag kept as written. A feature is tried as a number
 * pair, then as a tag in a fixed table, then as a stylistic set, and the first form that fits
 * decides.
 */
#include "font_settings_options.h"

#include <algorithm>
#include <cctype>

#include "command_line.h"
#include "option_values.h"

namespace fontdemo {
namespace {

// OpenType features as the registry's type and the selectors that turn them
// on and off (of an exclusive type, off is the type's selector of none).
struct OpenTypeName {
  const char* tag;
  int32_t type;
  int32_t on;
  int32_t off;
};

// Off is not always on plus one: -liga gives selector 3 of type 1, while -smcp gives selector 0 of
// type 37, the same as -pcap.
constexpr OpenTypeName kOpenTypeNames[] = {
    {"rlig", 1, 0, 1},   {"liga", 1, 2, 3},  {"dlig", 1, 4, 5},  {"clig", 1, 18, 19},
    {"hlig", 1, 20, 21}, {"tnum", 6, 0, 1},  {"pnum", 6, 1, 0},  {"sups", 10, 1, 0},
    {"subs", 10, 2, 0},  {"ordn", 10, 3, 0}, {"sinf", 10, 4, 0}, {"afrc", 11, 1, 0},
    {"frac", 11, 2, 0},  {"zero", 14, 4, 5}, {"salt", 17, 1, 0}, {"titl", 19, 4, 0},
    {"onum", 21, 0, 1},  {"lnum", 21, 1, 0}, {"case", 33, 0, 1}, {"calt", 36, 0, 1},
    {"swsh", 36, 2, 3},  {"cswh", 36, 4, 5}, {"smcp", 37, 1, 0}, {"pcap", 37, 2, 0},
    {"c2sc", 38, 1, 0},  {"c2pc", 38, 2, 0},
};

constexpr int32_t kStylisticAlternativesType = 35;

// ss01 to ss20: stylistic set n is on at selector 2n, off at 2n + 1.
bool stylisticSet(const std::string& tag, int32_t* set) {
  // The length test comes first, so the indexing after it stays inside the string.
  if (tag.size() != 4 || tag[0] != 's' || tag[1] != 's' ||
      !std::isdigit(static_cast<unsigned char>(tag[2])) ||
      !std::isdigit(static_cast<unsigned char>(tag[3]))) {
    return false;
  }
  *set = (tag[2] - '0') * 10 + (tag[3] - '0');
  // ss00 and ss21 have the right shape but are refused here, after set is already written.
  return *set >= 1 && *set <= 20;
}

}  // namespace

std::vector<std::pair<std::string, double>> parseVariations(const std::string& option,
                                                            const std::string& text) {
  std::vector<std::pair<std::string, double>> variations;
  size_t at = 0;
  // The <= lets an empty text or a trailing comma through once more as an empty setting, which is
  // then refused; after the last setting, at is size + 1 and the loop ends.
  while (at <= text.size()) {
    const size_t end = std::min(text.find(',', at), text.size());
    const std::string setting = text.substr(at, end - at);
    const size_t equals = setting.find('=');
    const std::string axis = setting.substr(0, equals);
    if (equals == std::string::npos || axis.empty() || axis.size() > 4) {
      throw UsageError(option +
                       " wants AXIS=VALUE,... with axis tags of up to four "
                       "characters (wght=650,wdth=80), not \"" +
                       text + "\"");
    }
    variations.emplace_back(
        axis, numberIn(option + " " + axis, setting.substr(equals + 1), -32768, 32767));
    at = end + 1;
  }
  return variations;
}

FontFeatureChoice parseFeature(const std::string& option, const std::string& text) {
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    return {integerIn(option + " TYPE", text.substr(0, colon), 0, 65535),
            integerIn(option + " SELECTOR", text.substr(colon + 1), 0, 65535)};
  }
  const bool off = !text.empty() && text[0] == '-';
  const std::string tag = off ? text.substr(1) : text;
  for (const OpenTypeName& name : kOpenTypeNames) {
    if (tag == name.tag) return {name.type, off ? name.off : name.on};
  }
  int32_t set = 0;
  // ss03 gives selector 6, -ss03 gives 7.
  if (stylisticSet(tag, &set)) return {kStylisticAlternativesType, 2 * set + (off ? 1 : 0)};
  throw UsageError(option +
                   " wants TYPE:SELECTOR or an OpenType feature tag (smcp, -liga, "
                   "onum, ss01, ...), not \"" +
                   text + "\"");
}

}  // namespace fontdemo
