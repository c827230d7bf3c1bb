#include "name_substitution.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace fontdemo {
namespace {

// A family that no configuration has an alias for: what substitution adds to
// it is what it adds to every name.
const char* const kUnknownFamily = "fontdemo no such family";
// The generic families of CSS and fontconfig's own.
const char* const kGenericFamilies[] = {"serif",   "sans-serif", "sans",      "monospace", "mono",
                                        "cursive", "fantasy",    "system-ui", "emoji",     "math"};

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

// Families compare as fontconfig compares them: without regard to case or
// spaces.
std::string familyKey(const std::string& family) {
  std::string key;
  for (char c : family) {
    if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

std::vector<std::string> strings(FcPattern* pattern, const char* object) {
  std::vector<std::string> values;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
    values.push_back(reinterpret_cast<const char*>(value));
  }
  return values;
}

std::string firstString(FcPattern* pattern, const char* object) {
  const std::vector<std::string> values = strings(pattern, object);
  return values.empty() ? "" : values.front();
}

// Where a family first comes in the list; the list's size when it is not in it.
size_t positionOf(const std::vector<std::string>& families, const std::string& family,
                  size_t from = 0) {
  for (size_t i = from; i < families.size(); ++i) {
    if (familyKey(families[i]) == familyKey(family)) return i;
  }
  return families.size();
}

// The families substitution makes of the pattern, in order.
std::vector<std::string> substitutedFamilies(FcConfig* config, FcPattern* pattern) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return strings(pattern, FC_FAMILY);
}

// The first family that substitution adds to any name, after the aliases of
// the name itself.
std::string firstFamilyOfAnyName(FcConfig* config) {
  Pattern unknown(FcPatternCreate(), &FcPatternDestroy);
  FcPatternAddString(unknown.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kUnknownFamily));
  const std::vector<std::string> families = substitutedFamilies(config, unknown.get());
  return families.size() > 1 ? families[1] : "";
}

bool isGeneric(const std::string& family) {
  return std::any_of(std::begin(kGenericFamilies), std::end(kGenericFamilies),
                     [&](const char* generic) { return familyKey(family) == generic; });
}

// Why fontconfig's match stands for the name, or nothing when it is only the
// face fontconfig gives any name: the aliases of a name come before the
// families every name gets.
std::optional<std::string> reasonFor(FcConfig* config, const std::string& asked,
                                     const std::vector<std::string>& substituted,
                                     const std::string& matchedFamily) {
  if (familyKey(asked) == familyKey(matchedFamily)) return "fontconfig's face of the family";
  const size_t at = positionOf(substituted, matchedFamily);
  if (at == substituted.size()) return std::nullopt;
  if (isGeneric(asked)) return "fontconfig's " + asked + " family";
  const std::string anyName = firstFamilyOfAnyName(config);
  if (!anyName.empty() && at >= positionOf(substituted, anyName, 1)) return std::nullopt;
  return "fontconfig substitutes " + matchedFamily + " for " + asked;
}

}  // namespace

std::optional<Substitution> substitutedFace(const std::string& name, FaceStyle style) {
  Config config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
  if (!config) return std::nullopt;
  // The family as typed (fontconfig's own syntax would take "sans-serif" for
  // the family "sans" at the size "serif"), then fontconfig's properties.
  const size_t colon = name.find(':');
  const std::string asked = name.substr(0, colon);
  if (asked.empty()) return std::nullopt;
  const std::string properties = colon == std::string::npos ? ":" : name.substr(colon);
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(properties.c_str())),
                  &FcPatternDestroy);
  if (!pattern) return std::nullopt;
  FcPatternDel(pattern.get(), FC_FAMILY);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
  if (style.bold) FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  if (style.italic) FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ITALIC);
  const std::vector<std::string> substituted = substitutedFamilies(config.get(), pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
  if (!match || result != FcResultMatch) return std::nullopt;
  const std::vector<std::string> families = strings(match.get(), FC_FAMILY);
  for (const std::string& family : families) {
    if (std::optional<std::string> reason = reasonFor(config.get(), asked, substituted, family)) {
      return Substitution{firstString(match.get(), FC_POSTSCRIPT_NAME),
                          firstString(match.get(), FC_FULLNAME), *reason};
    }
  }
  return std::nullopt;
}

}  // namespace fontdemo
