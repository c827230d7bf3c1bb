/*
 * Translates font features given as type and selector pairs into HarfBuzz feature settings, and
 * keeps a set of such pairs free of contradictions. A table built once links each pair to an
 * OpenType tag. How a selector is read depends on its type: in an exclusive type one selector
 * rules out the others, while in a paired type an even selector turns a feature on and the next
 * odd one turns it off. The setter and the translation ask the same function which kind a type is,
 * so they must go on agreeing through it.
 */
#include "atsui/styles/feature_registry.h"

#include <algorithm>
#include <iterator>

#include <ApplicationServices/SFNTLayoutTypes.h>

namespace platform::atsui {
namespace {

// The array of five is four letters and the terminating NUL, so a literal of any other length does
// not compile.
constexpr hb_tag_t tag(const char (&name)[5]) {
  return HB_TAG(name[0], name[1], name[2], name[3]);
}

// In a paired type a row must name the even, "on" selector, because addSettings clears the low bit
// before comparing. In an exclusive type it names the selector that picks the feature. Rows marked
// true pass the selector on as the feature's value, and their own selector is not compared.
std::vector<FeatureMapping> makeMappings() {
  std::vector<FeatureMapping> mappings = {
      {kLigaturesType, kRequiredLigaturesOnSelector, tag("rlig")},
      {kLigaturesType, kCommonLigaturesOnSelector, tag("liga")},
      {kLigaturesType, kRareLigaturesOnSelector, tag("dlig")},
      {kLigaturesType, kContextualLigaturesOnSelector, tag("clig")},
      {kLigaturesType, kHistoricalLigaturesOnSelector, tag("hlig")},
      {kLetterCaseType, kSmallCapsSelector, tag("smcp")},
      {kVerticalSubstitutionType, kSubstituteVerticalFormsOnSelector, tag("vert")},
      {kNumberSpacingType, kMonospacedNumbersSelector, tag("tnum")},
      {kNumberSpacingType, kProportionalNumbersSelector, tag("pnum")},
      {kVerticalPositionType, kSuperiorsSelector, tag("sups")},
      {kVerticalPositionType, kInferiorsSelector, tag("subs")},
      {kVerticalPositionType, kOrdinalsSelector, tag("ordn")},
      {kVerticalPositionType, kScientificInferiorsSelector, tag("sinf")},
      {kFractionsType, kVerticalFractionsSelector, tag("afrc")},
      {kFractionsType, kDiagonalFractionsSelector, tag("frac")},
      {kTypographicExtrasType, kSlashedZeroOnSelector, tag("zero")},
      {kMathematicalExtrasType, kMathematicalGreekOnSelector, tag("mgrk")},
      {kOrnamentSetsType, 1, tag("ornm"), true},
      {kCharacterAlternativesType, 1, tag("salt"), true},
      {kStyleOptionsType, kTitlingCapsSelector, tag("titl")},
      {kCharacterShapeType, kTraditionalCharactersSelector, tag("trad")},
      {kCharacterShapeType, kSimplifiedCharactersSelector, tag("smpl")},
      {kCharacterShapeType, kJIS1978CharactersSelector, tag("jp78")},
      {kCharacterShapeType, kJIS1983CharactersSelector, tag("jp83")},
      {kCharacterShapeType, kJIS1990CharactersSelector, tag("jp90")},
      {kCharacterShapeType, kExpertCharactersSelector, tag("expt")},
      {kCharacterShapeType, kJIS2004CharactersSelector, tag("jp04")},
      {kCharacterShapeType, kHojoCharactersSelector, tag("hojo")},
      {kCharacterShapeType, kNLCCharactersSelector, tag("nlck")},
      {kCharacterShapeType, kTraditionalNamesCharactersSelector, tag("tnam")},
      {kNumberCaseType, kLowerCaseNumbersSelector, tag("onum")},
      {kNumberCaseType, kUpperCaseNumbersSelector, tag("lnum")},
      {kTextSpacingType, kProportionalTextSelector, tag("pwid")},
      {kTextSpacingType, kMonospacedTextSelector, tag("fwid")},
      {kTextSpacingType, kHalfWidthTextSelector, tag("hwid")},
      {kTextSpacingType, kThirdWidthTextSelector, tag("twid")},
      {kTextSpacingType, kQuarterWidthTextSelector, tag("qwid")},
      {kTextSpacingType, kAltProportionalTextSelector, tag("palt")},
      {kTextSpacingType, kAltHalfWidthTextSelector, tag("halt")},
      {kRubyKanaType, kRubyKanaOnSelector, tag("ruby")},
      {kItalicCJKRomanType, kCJKItalicRomanOnSelector, tag("ital")},
      {kCaseSensitiveLayoutType, kCaseSensitiveLayoutOnSelector, tag("case")},
      {kCaseSensitiveLayoutType, kCaseSensitiveSpacingOnSelector, tag("cpsp")},
      {kAlternateKanaType, kAlternateHorizKanaOnSelector, tag("hkna")},
      {kAlternateKanaType, kAlternateVertKanaOnSelector, tag("vkna")},
  };
  // Stylistic set n is on at selector 2n.
  for (unsigned set = 1; set <= 20; ++set) {
    // Set 3 gets selector 6 and the tag ss03, set 12 gets selector 24 and ss12. The odd selector
    // after each, 7 or 25, turns the set off. Selector 0 has no row and so changes nothing.
    mappings.push_back({kStylisticAlternativesType, ATSUFontFeatureSelector(2 * set),
                        HB_TAG('s', 's', char('0' + set / 10), char('0' + set % 10))});
  }
  // The smcp tag now has rows under two types, letter case and lower case, so a set holding both
  // types yields two settings for it.
  mappings.insert(
      mappings.end(),
      {
          {kContextualAlternatesType, kContextualAlternatesOnSelector, tag("calt")},
          {kContextualAlternatesType, kSwashAlternatesOnSelector, tag("swsh")},
          {kContextualAlternatesType, kContextualSwashAlternatesOnSelector, tag("cswh")},
          {kLowerCaseType, kLowerCaseSmallCapsSelector, tag("smcp")},
          {kLowerCaseType, kLowerCasePetiteCapsSelector, tag("pcap")},
          {kUpperCaseType, kUpperCaseSmallCapsSelector, tag("c2sc")},
          {kUpperCaseType, kUpperCasePetiteCapsSelector, tag("c2pc")},
      });
  return mappings;
}

// The features HarfBuzz applies to horizontal text by default that a font's
// user may turn off: all typographic features off turns off these.
constexpr hb_tag_t kDiscretionaryDefaults[] = {tag("liga"), tag("clig"), tag("calt")};

// The global start and end make the setting cover the whole buffer, not a range of clusters.
hb_feature_t wholeText(hb_tag_t feature, uint32_t value) {
  return hb_feature_t{feature, value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

// Appends what one pair means. A type with no row in the table appends nothing, so HarfBuzz's own
// defaults stand for it.
void addSettings(FontFeature feature, std::vector<hb_feature_t>* settings) {
  const auto [type, selector] = feature;
  // This type has no rows of its own. Its off selector writes 0 for the three discretionary
  // defaults; rlig is not among them, so required ligatures keep working.
  if (type == kAllTypographicFeaturesType) {
    const uint32_t value = selector == kAllTypeFeaturesOnSelector ? 1 : 0;
    for (hb_tag_t defaultOn : kDiscretionaryDefaults) {
      settings->push_back(wholeText(defaultOn, value));
    }
    return;
  }
  const bool exclusive = isExclusiveFeatureType(type);
  for (const FeatureMapping& mapping : featureMappings()) {
    if (mapping.type != type) continue;
    // Tested before exclusive, since the valued types count as exclusive too: ornament selector 3
    // must give ornm the value 3, where a comparison with the row's selector 1 would give 0.
    if (mapping.valued) {
      settings->push_back(wholeText(mapping.tag, selector));
    } else if (exclusive) {
      // Every row of the type gets a setting, not just the chosen one, so the alternatives are
      // switched off explicitly. Proportional numbers give tnum 0 and pnum 1; a selector without a
      // row, such as normal position, sets all of its type's tags to 0.
      settings->push_back(wholeText(mapping.tag, mapping.selector == selector ? 1 : 0));
    } else if (mapping.selector == (selector & ~1u)) {
      // Common ligatures off is selector 3: clearing the low bit gives 2, the row of liga, and the
      // odd low bit gives the value 0. Other rows of the type are left untouched.
      settings->push_back(wholeText(mapping.tag, (selector & 1u) == 0 ? 1 : 0));
    }
  }
}

}  // namespace

// Built on the first call and then shared; the initialisation of a local static is thread-safe.
const std::vector<FeatureMapping>& featureMappings() {
  static const std::vector<FeatureMapping> mappings = makeMappings();
  return mappings;
}

// A type not listed, even an unknown one, counts as exclusive, so a new on/off type has to be
// added here. If ligatures were missing, turning common ligatures off with selector 3 would match
// no row exactly and would set all five ligature tags to 0, rlig included.
bool isExclusiveFeatureType(ATSUFontFeatureType type) {
  static constexpr ATSUFontFeatureType kPaired[] = {kAllTypographicFeaturesType,
                                                    kLigaturesType,
                                                    kVerticalSubstitutionType,
                                                    kLinguisticRearrangementType,
                                                    kSmartSwashType,
                                                    kOverlappingCharactersType,
                                                    kTypographicExtrasType,
                                                    kMathematicalExtrasType,
                                                    kUnicodeDecompositionType,
                                                    kRubyKanaType,
                                                    kItalicCJKRomanType,
                                                    kCaseSensitiveLayoutType,
                                                    kAlternateKanaType,
                                                    kStylisticAlternativesType,
                                                    kContextualAlternatesType};
  return std::find(std::begin(kPaired), std::end(kPaired), type) == std::end(kPaired);
}

// These are the discretionary defaults plus rlig, so a change to kDiscretionaryDefaults needs the
// same change here.
bool isOnByDefault(hb_tag_t feature) {
  return feature == tag("rlig") || feature == tag("liga") || feature == tag("clig") ||
         feature == tag("calt");
}

// Settings keep the order in which features is walked. This matters when two of them name one tag,
// since HarfBuzz lets the later one win. An empty set gives an empty list.
std::vector<hb_feature_t> openTypeFeatures(const FontFeatures& features) {
  std::vector<hb_feature_t> settings;
  for (const FontFeature& feature : features) addSettings(feature, &settings);
  return settings;
}

void setFontFeature(FontFeatures& features, FontFeature feature) {
  const auto [type, selector] = feature;
  if (isExclusiveFeatureType(type)) {
    // Selectors are 16 bits wide, so 0 to 0xFFFF spans every selector the type can have, and the
    // type ends up with just the new one.
    features.erase(features.lower_bound({type, 0}), features.upper_bound({type, 0xFFFF}));
  } else {
    // Flipping the low bit names the opposite of the pair: setting 3 removes 2, and setting 2
    // removes 3. Other pairs of the type stay, so common and rare ligatures can be set
    // independently.
    features.erase({type, ATSUFontFeatureSelector(selector ^ 1u)});
  }
  // Inserted after the erasure, which for an exclusive type would otherwise remove the new feature
  // as well.
  features.insert(feature);
}

}  // namespace platform::atsui
