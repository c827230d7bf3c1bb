// Font features and font variations: a style's own (set, read, cleared,
// copied and compared with the style) and a font's (its axes, named
// instances and feature types), on a variable font made for the tests
// (tests/fonts/make_variable_font.py) and the pinned fonts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include "atsui_text_fixture.h"
#include "test_font_files.h"

namespace {

// Checks font feature and variation calls on two kinds of object: styles, which store settings,
// and fonts, which report what they offer. Style tests take their styles from the fixture, which
// keeps the handles and disposes them after the test before counting what is still alive. Font
// tests share one variable font made for the suite, or activate a small font of their own. The
// calls answer through parallel arrays and name codes, so helpers turn these into lists of pairs,
// OfferedType values and strings that can be compared whole. One test takes its expectations from
// HarfBuzz reading the same font files instead of from fixed values.
constexpr ATSUFontVariationAxis kWeight = 0x77676874;       // 'wght'
constexpr ATSUFontVariationAxis kWidth = 0x77647468;        // 'wdth'
// An axis the variable test font does not have: asking for its name is expected to give paramErr.
constexpr ATSUFontVariationAxis kOpticalSize = 0x6F70737A;  // kOpticalSize
// Fixed is a 16.16 number, so the whole part sits in the upper 16 bits: fixed(650) is 650 * 65536
// = 42598400. The argument has to stay within -32768 to 32767 or the multiplication overflows an
// int; the largest used here is 2000.
constexpr Fixed fixed(int value) {
  return value * 65536;
}

using atsui_test::fontNamed;

class FontSettingsTest : public ::testing::Test {
 protected:
  // The font is built once before the first test of the suite and deleted after the last, so
  // variable_ may be used only between these two calls.
  static void SetUpTestSuite() { variable_ = new VariableTestFont; }
  static void TearDownTestSuite() { delete variable_; }
  void TearDown() override {
    // EXPECT and not ASSERT, so that one failed disposal does not keep the remaining styles from
    // being disposed or the controls from being reset. The count after the loop then catches a
    // style that was created but never put in styles_.
    for (ATSUStyle style : styles_) EXPECT_EQ(ATSUDisposeStyle(style), noErr);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
    PlatformResetTestControls();
  }

  // The handle goes into styles_ and is disposed in TearDown, so a test must not dispose it as
  // well.
  ATSUStyle make() {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    styles_.push_back(style);
    return style;
  }

  static ATSUFontID variableFont() { return fontNamed(VariableTestFont::kPostScriptName); }

  // ATSUSetAttributes takes parallel arrays of tags, sizes and pointers to values; the addresses
  // of single locals serve as arrays of one. A failed ASSERT leaves only this helper: the failure
  // is recorded, but the calling test runs on.
  static void setFont(ATSUStyle style, ATSUFontID font) {
    ATSUAttributeTag tag = kATSUFontTag;
    ByteCount size = sizeof font;
    ATSUAttributeValuePtr value = &font;
    ASSERT_EQ(ATSUSetAttributes(style, 1, &tag, &size, &value), noErr);
  }

  // Asks for the count with null arrays first, then fills arrays of exactly that size. The pairs
  // keep the order the call gives them, so comparing the list with an expected one also checks the
  // order.
  static std::vector<std::pair<ATSUFontFeatureType, ATSUFontFeatureSelector>> features(
      ATSUStyle style) {
    ItemCount count = 0;
    EXPECT_EQ(ATSUGetAllFontFeatures(style, 0, nullptr, nullptr, &count), noErr);
    std::vector<ATSUFontFeatureType> types(count);
    std::vector<ATSUFontFeatureSelector> selectors(count);
    // count is passed twice, by value as the room in the arrays and by address for the result, and
    // the loop below uses what the call wrote back.
    EXPECT_EQ(ATSUGetAllFontFeatures(style, count, types.data(), selectors.data(), &count), noErr);
    std::vector<std::pair<ATSUFontFeatureType, ATSUFontFeatureSelector>> list;
    for (ItemCount index = 0; index < count; ++index)
      list.emplace_back(types[index], selectors[index]);
    return list;
  }

  // The parameters are copies, so their addresses can stand for arrays with one element.
  static OSStatus setFeature(ATSUStyle style, ATSUFontFeatureType type,
                             ATSUFontFeatureSelector selector) {
    return ATSUSetFontFeatures(style, 1, &type, &selector);
  }

  static OSStatus setVariation(ATSUStyle style, ATSUFontVariationAxis axis, Fixed value) {
    return ATSUSetVariations(style, 1, &axis, &value);
  }

  static ATSUStyleComparison compare(ATSUStyle first, ATSUStyle second) {
    // 99 is no comparison result, so a call that returned noErr without writing an answer would
    // fail the caller's check.
    ATSUStyleComparison comparison = 99;
    EXPECT_EQ(ATSUCompareStyles(first, second, &comparison), noErr);
    return comparison;
  }

  // The Macintosh name, else the Windows one (UTF-16, ASCII here).
  static std::string nameOf(ATSUFontID font, FontNameCode code) {
    // The length reported may be larger than the buffer, so both returns below limit it to the 256
    // bytes that can have been filled.
    char name[256];
    ByteCount length = 0;
    if (ATSUFindFontName(font, code, kFontMacintoshPlatform, kFontNoScriptCode, kFontNoLanguageCode,
                         sizeof name, name, &length, nullptr) == noErr) {
      return std::string(name, std::min<ByteCount>(length, sizeof name));
    }
    if (ATSUFindFontName(font, code, kFontMicrosoftPlatform, kFontNoScriptCode, kFontNoLanguageCode,
                         sizeof name, name, &length, nullptr) != noErr) {
      return "";
    }
    std::string ascii;
    // Windows names are big-endian UTF-16, so the low byte of each unit lies at an odd offset.
    // "Bold" takes 8 bytes, and offsets 1, 3, 5 and 7 give its letters; a character beyond ASCII
    // would lose its high byte here.
    for (ByteCount at = 1; at < std::min<ByteCount>(length, sizeof name); at += 2)
      ascii += name[at];
    return ascii;
  }

  // Holds the styles to dispose, including a copy that a test got from ATSUCreateAndCopyStyle and
  // added itself.
  std::vector<ATSUStyle> styles_;
  // A pointer, so that the font is made when the suite is set up and not during static
  // initialisation.
  static VariableTestFont* variable_;
};

VariableTestFont* FontSettingsTest::variable_ = nullptr;

using Pairs = std::vector<std::pair<ATSUFontFeatureType, ATSUFontFeatureSelector>>;

TEST_F(FontSettingsTest, SelectorsReplaceTheOnesTheyExclude) {
  struct Case {
    const char* what;
    Pairs set;
    Pairs expected;
  };
  // The lists are ordered by type and, within a type, by selector. In the first case rare on (4)
  // is set before common off (3), yet 3 comes back first. The two halves of one setting, such as 4
  // and 5 for rare ligatures, replace each other, while halves of different settings can stay
  // together.
  const Case cases[] = {
      {"pairs of one type stand side by side",
       {{kLigaturesType, kRareLigaturesOnSelector}, {kLigaturesType, kCommonLigaturesOffSelector}},
       {{kLigaturesType, kCommonLigaturesOffSelector}, {kLigaturesType, kRareLigaturesOnSelector}}},
      {"off replaces on",
       {{kLigaturesType, kRareLigaturesOnSelector}, {kLigaturesType, kRareLigaturesOffSelector}},
       {{kLigaturesType, kRareLigaturesOffSelector}}},
      {"an exclusive type keeps its last selector",
       {{kNumberCaseType, kLowerCaseNumbersSelector}, {kNumberCaseType, kUpperCaseNumbersSelector}},
       {{kNumberCaseType, kUpperCaseNumbersSelector}}},
      {"types are listed in order",
       {{kLowerCaseType, kLowerCaseSmallCapsSelector},
        {kFractionsType, kDiagonalFractionsSelector}},
       {{kFractionsType, kDiagonalFractionsSelector},
        {kLowerCaseType, kLowerCaseSmallCapsSelector}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ATSUStyle style = make();
    // One call for each pair, so that a later selector meets the earlier one already stored in the
    // style. The style is new in each case, so nothing is carried over from the case before.
    for (const auto& [type, selector] : c.set) ASSERT_EQ(setFeature(style, type, selector), noErr);
    EXPECT_EQ(features(style), c.expected);
  }
}

TEST_F(FontSettingsTest, FeaturesAreReadByIndexAndCleared) {
  const ATSUStyle style = make();
  const ATSUFontFeatureType types[] = {kLigaturesType, kVerticalPositionType, kNumberCaseType};
  const ATSUFontFeatureSelector selectors[] = {kRareLigaturesOnSelector, kSuperiorsSelector,
                                               kLowerCaseNumbersSelector};
  ASSERT_EQ(ATSUSetFontFeatures(style, 3, types, selectors), noErr);
  ATSUFontFeatureType type = 0;
  ATSUFontFeatureSelector selector = 0;
  // Indices start at zero, so with three features set 2 is the last one and 3, tried below, is one
  // past the end.
  ASSERT_EQ(ATSUGetFontFeature(style, 2, &type, &selector), noErr);
  EXPECT_EQ(type, kNumberCaseType);  // sorted: 1, 10, 21
  EXPECT_EQ(selector, kLowerCaseNumbersSelector);
  // Values that no feature here uses, to show that a refused read leaves both outputs alone.
  type = 77, selector = 88;
  EXPECT_EQ(ATSUGetFontFeature(style, 3, &type, &selector), paramErr);
  EXPECT_EQ(type, 77);
  EXPECT_EQ(selector, 88);

  // A short array gets the first ones, and the count of all.
  ATSUFontFeatureType two[2] = {};
  ItemCount count = 0;
  // The selectors array may be null while types are asked for. The count is 3 although there was
  // room for two, so a caller can tell that its array was too short.
  ASSERT_EQ(ATSUGetAllFontFeatures(style, 2, two, nullptr, &count), noErr);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(two[1], kVerticalPositionType);

  // Clearing a pair that is not set is no error.
  const ATSUFontFeatureType clear[] = {kVerticalPositionType, kLigaturesType};
  const ATSUFontFeatureSelector clearSelectors[] = {kSuperiorsSelector, kCommonLigaturesOnSelector};
  // Clearing matches the type and the selector together. The superiors pair is set and goes;
  // common ligatures on is not set, and the rare ligatures selector of the same type must survive
  // it.
  ASSERT_EQ(ATSUClearFontFeatures(style, 2, clear, clearSelectors), noErr);
  EXPECT_EQ(features(style), (Pairs{{kLigaturesType, kRareLigaturesOnSelector},
                                    {kNumberCaseType, kLowerCaseNumbersSelector}}));
  // With kATSUClearAll as the count no arrays are read, so both may be null.
  ASSERT_EQ(ATSUClearFontFeatures(style, kATSUClearAll, nullptr, nullptr), noErr);
  EXPECT_TRUE(features(style).empty());
}

TEST_F(FontSettingsTest, VariationsAreSetReadAndCleared) {
  const ATSUStyle style = make();
  // The style needs this font for the unset case further down, where the value read back is the
  // font's own default for the axis.
  setFont(style, variableFont());
  const ATSUFontVariationAxis axes[] = {kWidth, kWeight};
  const ATSUFontVariationValue values[] = {fixed(80), fixed(650)};
  ASSERT_EQ(ATSUSetVariations(style, 2, axes, values), noErr);
  // Kept as set, beyond the axis's range too: the font clamps when it draws.
  ASSERT_EQ(setVariation(style, kWeight, fixed(2000)), noErr);
  ATSUFontVariationValue value = 0;
  // The second setting replaced 650, and 2000 comes back unchanged although the weight axis of
  // this font ends at 900.
  ASSERT_EQ(ATSUGetFontVariationValue(style, kWeight, &value), noErr);
  EXPECT_EQ(value, fixed(2000));

  ATSUFontVariationAxis listed[2] = {};
  ATSUFontVariationValue listedValues[2] = {};
  ItemCount count = 0;
  ASSERT_EQ(ATSUGetAllFontVariations(style, 2, listed, listedValues, &count), noErr);
  EXPECT_EQ(count, 2u);
  // Width is 0x77647468 and weight 0x77676874, so width has the smaller tag. The font itself lists
  // weight first, so this order does not come from the font.
  EXPECT_EQ(listed[0], kWidth);  // in order of tag
  ASSERT_EQ(ATSUGetAllFontVariations(style, 0, nullptr, nullptr, &count), noErr);
  EXPECT_EQ(count, 2u);

  // Unset, an axis reads as the font's default for it.
  ASSERT_EQ(ATSUClearFontVariations(style, 1, &axes[1]), noErr);
  // Status and value both carry an answer: the error says the style sets nothing for weight, and
  // the output is still written, with 400. A caller that ignores value on this status misses the
  // default.
  ASSERT_EQ(ATSUGetFontVariationValue(style, kWeight, &value), kATSUNotSetErr);
  EXPECT_EQ(value, fixed(400));
  // Width is still set at this point, so clearing all has something to remove.
  ASSERT_EQ(ATSUClearFontVariations(style, kATSUClearAll, nullptr), noErr);
  ASSERT_EQ(ATSUGetAllFontVariations(style, 0, nullptr, nullptr, &count), noErr);
  EXPECT_EQ(count, 0u);
}

TEST_F(FontSettingsTest, BadStylesAndArraysAreRefused) {
  const ATSUStyle style = make();
  // A handle that no create call returned. Each call has to reject it before using it as a
  // pointer.
  const auto bogus = reinterpret_cast<ATSUStyle>(0x1234);
  const ATSUFontFeatureType type = kLigaturesType;
  const ATSUFontFeatureSelector selector = kRareLigaturesOnSelector;
  const ATSUFontVariationAxis axis = kWeight;
  const Fixed value = fixed(500);
  ATSUFontVariationValue read = 0;
  ItemCount count = 0;
  EXPECT_EQ(ATSUSetFontFeatures(bogus, 1, &type, &selector), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGetFontFeature(bogus, 0, nullptr, nullptr), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGetAllFontFeatures(bogus, 0, nullptr, nullptr, &count), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUClearFontFeatures(bogus, kATSUClearAll, nullptr, nullptr), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUSetVariations(bogus, 1, &axis, &value), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGetFontVariationValue(bogus, axis, &read), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGetAllFontVariations(bogus, 0, nullptr, nullptr, &count), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUClearFontVariations(bogus, kATSUClearAll, nullptr), kATSUInvalidStyleErr);
  // From here the style is valid and one needed argument at a time is null.
  EXPECT_EQ(ATSUSetFontFeatures(style, 1, nullptr, &selector), paramErr);
  EXPECT_EQ(ATSUSetFontFeatures(style, 1, &type, nullptr), paramErr);
  EXPECT_EQ(ATSUClearFontFeatures(style, 1, &type, nullptr), paramErr);
  EXPECT_EQ(ATSUSetVariations(style, 1, nullptr, &value), paramErr);
  EXPECT_EQ(ATSUClearFontVariations(style, 1, nullptr), paramErr);
  EXPECT_EQ(ATSUGetFontVariationValue(style, axis, nullptr), paramErr);
  // A count of zero asks for nothing, so null arrays are accepted, unlike in the calls above with
  // a count of 1.
  EXPECT_EQ(ATSUSetFontFeatures(style, 0, nullptr, nullptr), noErr);
  Boolean empty = false;
  // One check for all the calls above: had any of them stored a feature or a variation before
  // failing, the style would no longer be empty.
  ASSERT_EQ(ATSUStyleIsEmpty(style, &empty), noErr);
  EXPECT_TRUE(empty);  // nothing refused was kept
}

TEST_F(FontSettingsTest, CopyCompareClearAndEmptyTakeFeaturesAndVariations) {
  const ATSUStyle style = make();
  ASSERT_EQ(setFeature(style, kLowerCaseType, kLowerCaseSmallCapsSelector), noErr);
  Boolean empty = true;
  ASSERT_EQ(ATSUStyleIsEmpty(style, &empty), noErr);
  EXPECT_FALSE(empty);
  ASSERT_EQ(setVariation(style, kWeight, fixed(650)), noErr);

  ATSUStyle copy = nullptr;
  ASSERT_EQ(ATSUCreateAndCopyStyle(style, &copy), noErr);
  // The copy was not made by make(), so it has to be added here for TearDown to dispose it.
  styles_.push_back(copy);
  EXPECT_EQ(features(copy), (Pairs{{kLowerCaseType, kLowerCaseSmallCapsSelector}}));
  EXPECT_EQ(compare(style, copy), kATSUStyleEquals);

  // A feature or variation more makes the style contain the other; a
  // different value of one makes them unequal.
  ASSERT_EQ(setVariation(copy, kWidth, fixed(80)), noErr);
  // Both have small capitals and weight 650, and only the copy has width 80. Swapping the
  // arguments must turn the answer round, from contains to contained by.
  EXPECT_EQ(compare(copy, style), kATSUStyleContains);
  EXPECT_EQ(compare(style, copy), kATSUStyleContainedBy);
  ASSERT_EQ(setVariation(style, kWidth, fixed(90)), noErr);
  // Now both set the same axes, but width is 90 in one and 80 in the other, so neither contains
  // the other.
  EXPECT_EQ(compare(style, copy), kATSUStyleUnequal);
  ASSERT_EQ(setFeature(copy, kLowerCaseType, kLowerCasePetiteCapsSelector), noErr);
  // Width goes back to 80 so that the variations agree again and the feature alone, small against
  // petite capitals, makes the styles unequal.
  ASSERT_EQ(setVariation(style, kWidth, fixed(80)), noErr);
  EXPECT_EQ(compare(style, copy), kATSUStyleUnequal);

  // Attribute copies leave features and variations as they were.
  const ATSUStyle plain = make();
  // Copied in both directions: a plain source must not wipe the target's features, and a source
  // with features must not hand them over.
  ASSERT_EQ(ATSUCopyAttributes(plain, copy), noErr);
  EXPECT_EQ(features(copy), (Pairs{{kLowerCaseType, kLowerCasePetiteCapsSelector}}));
  ASSERT_EQ(ATSUCopyAttributes(copy, plain), noErr);
  EXPECT_TRUE(features(plain).empty());

  // The style holds a feature and two variations here, so becoming equal to the untouched plain
  // style shows that both kinds were dropped.
  ASSERT_EQ(ATSUClearStyle(style), noErr);
  ASSERT_EQ(ATSUStyleIsEmpty(style, &empty), noErr);
  EXPECT_TRUE(empty);
  EXPECT_EQ(compare(style, plain), kATSUStyleEquals);
}

TEST_F(FontSettingsTest, AFontListsItsAxesAndNamedInstances) {
  const ATSUFontID font = variableFont();
  ASSERT_NE(font, 0u);
  ItemCount count = 0;
  ASSERT_EQ(ATSUCountFontVariations(font, &count), noErr);
  ASSERT_EQ(count, 2u);
  struct Axis {
    ATSUFontVariationAxis tag;
    int minimum, defaultValue, maximum;
    const char* name;
  };
  // Listed in the font's own order, weight before width, and not in the order of tags that a style
  // uses. The default width of 100 is also its maximum, so that axis can only narrow the letters.
  const Axis expected[] = {{kWeight, 100, 400, 900, "Weight"}, {kWidth, 50, 100, 100, "Width"}};
  for (ItemCount index = 0; index < 2; ++index) {
    ATSUFontVariationAxis tag = 0;
    ATSUFontVariationValue minimum = 0, maximum = 0, defaultValue = 0;
    ASSERT_EQ(ATSUGetIndFontVariation(font, index, &tag, &minimum, &maximum, &defaultValue), noErr);
    EXPECT_EQ(tag, expected[index].tag);
    EXPECT_EQ(minimum, fixed(expected[index].minimum));
    EXPECT_EQ(defaultValue, fixed(expected[index].defaultValue));
    EXPECT_EQ(maximum, fixed(expected[index].maximum));
    FontNameCode code = 0;
    ASSERT_EQ(ATSUGetFontVariationNameCode(font, tag, &code), noErr);
    EXPECT_EQ(nameOf(font, code), expected[index].name);
  }
  // Two axes have indices 0 and 1, so 2 is the first one refused.
  EXPECT_EQ(ATSUGetIndFontVariation(font, 2, nullptr, nullptr, nullptr, nullptr), paramErr);
  FontNameCode code = 0;
  EXPECT_EQ(ATSUGetFontVariationNameCode(font, kOpticalSize, &code), paramErr);

  ASSERT_EQ(ATSUCountFontInstances(font, &count), noErr);
  ASSERT_EQ(count, 3u);
  ATSUFontVariationAxis axes[2] = {};
  ATSUFontVariationValue values[2] = {};
  // With room for no axes and null arrays the call only reports how many axes the instance sets;
  // the next call fetches them.
  ASSERT_EQ(ATSUGetFontInstance(font, 1, 0, nullptr, nullptr, &count), noErr);
  EXPECT_EQ(count, 2u);
  ASSERT_EQ(ATSUGetFontInstance(font, 1, 2, axes, values, &count), noErr);
  EXPECT_EQ(axes[0], kWeight);
  // Values line up with the axes array, so 700 belongs to weight and the 100 after it to width.
  EXPECT_EQ(values[0], fixed(700));
  EXPECT_EQ(values[1], fixed(100));
  ASSERT_EQ(ATSUGetFontInstanceNameCode(font, 1, &code), noErr);
  EXPECT_EQ(nameOf(font, code), "Bold");
  // The three instances are numbered 0 to 2. The name code call below must refuse 3 in the same
  // way.
  EXPECT_EQ(ATSUGetFontInstance(font, 3, 2, axes, values, &count), paramErr);
  EXPECT_EQ(ATSUGetFontInstanceNameCode(font, 3, &code), paramErr);

  // A font without variations has neither.
  const ATSUFontID sans = fontNamed("DejaVuSans");
  ASSERT_EQ(ATSUCountFontVariations(sans, &count), noErr);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(ATSUCountFontInstances(sans, &count), noErr);
  EXPECT_EQ(count, 0u);
}

TEST_F(FontSettingsTest, UnknownFontsAreRefused) {
  const ATSUFontID bogus = 0x7fff1234;
  ItemCount count = 0;
  FontNameCode code = 0;
  EXPECT_EQ(ATSUCountFontVariations(bogus, &count), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUGetIndFontVariation(bogus, 0, nullptr, nullptr, nullptr, nullptr),
            kATSUInvalidFontErr);
  EXPECT_EQ(ATSUGetFontVariationNameCode(bogus, kWeight, &code), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUCountFontInstances(bogus, &count), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUGetFontInstance(bogus, 0, 0, nullptr, nullptr, &count), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUGetFontInstanceNameCode(bogus, 0, &code), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUCountFontFeatureTypes(bogus, &count), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUCountFontFeatureSelectors(bogus, kLigaturesType, &count), kATSUInvalidFontErr);
  EXPECT_EQ(ATSUGetFontFeatureTypes(bogus, 0, nullptr, &count), kATSUInvalidFontErr);
  EXPECT_EQ(
      ATSUGetFontFeatureSelectors(bogus, kLigaturesType, 0, nullptr, nullptr, &count, nullptr),
      kATSUInvalidFontErr);
  EXPECT_EQ(ATSUGetFontFeatureNameCode(bogus, kLigaturesType, kATSUNoSelector, &code),
            kATSUInvalidFontErr);
  // A known font with nowhere to put the count gives paramErr, so the two kinds of error stay
  // distinct.
  EXPECT_EQ(ATSUCountFontVariations(variableFont(), nullptr), paramErr);
  EXPECT_EQ(ATSUCountFontFeatureTypes(variableFont(), nullptr), paramErr);
}

// What a font offers for one feature type, gathered so that a whole font can be compared in one
// check. selectors and onByDefault run in parallel and must have the same length; the order of the
// selectors counts in the comparison.
struct OfferedType {
  ATSUFontFeatureType type;
  std::vector<ATSUFontFeatureSelector> selectors;
  std::vector<bool> onByDefault;
  bool exclusive;
  bool operator==(const OfferedType& other) const {
    return type == other.type && selectors == other.selectors && onByDefault == other.onByDefault &&
           exclusive == other.exclusive;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OfferedType. A star marks a selector that is on by default: type 1 with selectors 2 and 3, the
// first on, prints as {type 1: 2* 3}.
void PrintTo(const OfferedType& offered, std::ostream* out) {
  *out << "{type " << offered.type << (offered.exclusive ? ", exclusive" : "") << ":";
  for (size_t index = 0; index < offered.selectors.size(); ++index) {
    *out << " " << offered.selectors[index] << (offered.onByDefault[index] ? "*" : "");
  }
  *out << "}";
}

// Counts and then fetches the types, and does the same with the selectors of each type. Failures
// are recorded with EXPECT because a function that returns a value cannot use ASSERT.
std::vector<OfferedType> offered(ATSUFontID font) {
  ItemCount count = 0;
  EXPECT_EQ(ATSUCountFontFeatureTypes(font, &count), noErr);
  std::vector<ATSUFontFeatureType> types(count);
  EXPECT_EQ(ATSUGetFontFeatureTypes(font, count, types.data(), &count), noErr);
  std::vector<OfferedType> list;
  for (ATSUFontFeatureType type : types) {
    ItemCount selectorCount = 0;
    EXPECT_EQ(ATSUCountFontFeatureSelectors(font, type, &selectorCount), noErr);
    std::vector<ATSUFontFeatureSelector> selectors(selectorCount);
    // The call writes through a plain Boolean pointer, which std::vector<bool> cannot supply
    // because it packs its bits; the flags are converted when the entry is built.
    std::vector<Boolean> defaults(selectorCount);
    Boolean exclusive = false;
    EXPECT_EQ(ATSUGetFontFeatureSelectors(font, type, selectorCount, selectors.data(),
                                          defaults.data(), &selectorCount, &exclusive),
              noErr);
    list.push_back(
        {type, selectors, std::vector<bool>(defaults.begin(), defaults.end()), exclusive != 0});
  }
  return list;
}

TEST_F(FontSettingsTest, AFontOffersItsOpenTypeFeaturesAsTypesAndSelectors) {
  const ATSUFontID font = variableFont();
  // In a type that is not exclusive the selectors come as an on and off pair with one of the two
  // as default. In an exclusive type at most one is on, and in the number case entry none is.
  const std::vector<OfferedType> expected = {
      {kLigaturesType, {2, 3}, {true, false}, false},
      {kLetterCaseType, {0, 3}, {true, false}, true},  // small capitals, as the older type
      {kNumberCaseType, {0}, {false}, true},
      {kStylisticAlternativesType, {2, 3}, {false, true}, false},
      {kLowerCaseType, {0, 1}, {true, false}, true},
      {kUpperCaseType, {0, 1}, {true, false}, true},
  };
  EXPECT_EQ(offered(font), expected);

  // The stylistic set is named in its parameters; the others are not named.
  FontNameCode code = 0;
  ASSERT_EQ(ATSUGetFontFeatureNameCode(font, kStylisticAlternativesType, kStylisticAltOneOnSelector,
                                       &code),
            noErr);
  EXPECT_EQ(nameOf(font, code), "Flat B");
  // Three answers to tell apart: a name code, kATSUNoFontNameErr for a type that is offered but
  // has no name, and paramErr for a type or selector the font does not offer.
  EXPECT_EQ(ATSUGetFontFeatureNameCode(font, kLigaturesType, kATSUNoSelector, &code),
            kATSUNoFontNameErr);
  EXPECT_EQ(ATSUGetFontFeatureNameCode(font, kFractionsType, kATSUNoSelector, &code), paramErr);
  EXPECT_EQ(ATSUGetFontFeatureNameCode(font, kLigaturesType, kRareLigaturesOnSelector, &code),
            paramErr);
  // Starts at 9 so that the zero below must have been written by the call. Counting the selectors
  // of a type the font lacks is no error, although asking for its name is.
  ItemCount count = 9;
  ASSERT_EQ(ATSUCountFontFeatureSelectors(font, kFractionsType, &count), noErr);
  EXPECT_EQ(count, 0u);
}

// A font with a 'feat' table offers what it lists there, not its GSUB's
// features: a type that is not exclusive with both halves of each setting
// (the table may name an off half too), an exclusive one with its default
// setting on, and the names the table gives.
TEST_F(FontSettingsTest, AFeatTableListsTheFontsFeaturesAndTheirNames) {
  // Comes before the lookup, because fontNamed can find the font by name only once it is active.
  const ActivatedTestFont activated(TEST_FEAT_FONT);
  const ATSUFontID font = fontNamed("TestFeat-Regular");
  ASSERT_NE(font, kATSUInvalidFontID);
  const std::vector<OfferedType> expected = {
      {kLigaturesType, {2, 3, 4, 5}, {false, true, false, true}, false},
      {kCharacterAlternativesType, {0, 1}, {true, false}, true},  // the first by default
      {kNumberCaseType, {0, 1}, {false, true}, true},             // the one the table names
  };
  EXPECT_EQ(offered(font), expected);

  struct NameCase {
    ATSUFontFeatureType type;
    ATSUFontFeatureSelector selector;
    OSStatus status;
    const char* name;
  };
  const NameCase names[] = {
      {kLigaturesType, kATSUNoSelector, noErr, "Ligatures"},
      {kLigaturesType, kCommonLigaturesOnSelector, noErr, "Common"},
      {kLigaturesType, kRareLigaturesOnSelector, noErr, "Rare"},
      {kLigaturesType, kCommonLigaturesOffSelector, noErr, "No Common"},
      {kLigaturesType, kRareLigaturesOffSelector, kATSUNoFontNameErr, nullptr},
      {kCharacterAlternativesType, 1, noErr, "Flat"},
      {kNumberCaseType, kATSUNoSelector, noErr, "Number Case"},
      {kNumberCaseType, kLowerCaseNumbersSelector, noErr, "Lower"},
      {kNumberCaseType, 2, paramErr, nullptr},
      {kLetterCaseType, kATSUNoSelector, paramErr, nullptr},  // smcp is in GSUB only
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(testing::Message() << c.type << ":" << c.selector);
    FontNameCode code = 0;
    ASSERT_EQ(ATSUGetFontFeatureNameCode(font, c.type, c.selector, &code), c.status);
    // A null name marks the refused cases, where code holds nothing to look up.
    if (c.name != nullptr) {
      EXPECT_EQ(nameOf(font, code), c.name);
    }
  }
}

// Which half of a pair is on by default is what the font's morx chains turn
// on by default (common ligatures on, rare ones off, in this one); exclusive
// types keep the default their 'feat' entry gives.
TEST_F(FontSettingsTest, TheMorxChainsSayWhichHalfOfAPairIsTheDefault) {
  const ActivatedTestFont activated(TEST_FEAT_MORX_FONT);
  // The same name as in the test above but another file. The ligature defaults tell the two apart:
  // selector 2 is on here, and 3 was on there.
  const ATSUFontID font = fontNamed("TestFeat-Regular");
  ASSERT_NE(font, kATSUInvalidFontID);
  const std::vector<OfferedType> expected = {
      {kLigaturesType, {2, 3, 4, 5}, {true, false, false, true}, false},
      {kCharacterAlternativesType, {0, 1}, {true, false}, true},
      {kNumberCaseType, {0, 1}, {false, true}, true},
  };
  EXPECT_EQ(offered(font), expected);
}

// Every pinned font offers a type for each mapped feature its GSUB or GPOS
// lists, as HarfBuzz reads them.
TEST_F(FontSettingsTest, PinnedFontsOfferTheFeaturesHarfBuzzFinds) {
  struct Mapped {
    hb_tag_t tag;
    ATSUFontFeatureType type;
    ATSUFontFeatureSelector selector;
  };
  // Only the selector that turns a feature on is listed, so the test looks for that one and leaves
  // the off half alone.
  const Mapped mapped[] = {{HB_TAG('l', 'i', 'g', 'a'), kLigaturesType, 2},
                           {HB_TAG('d', 'l', 'i', 'g'), kLigaturesType, 4},
                           {HB_TAG('s', 'm', 'c', 'p'), kLowerCaseType, 1},
                           {HB_TAG('o', 'n', 'u', 'm'), kNumberCaseType, 0},
                           {HB_TAG('f', 'r', 'a', 'c'), kFractionsType, 2},
                           {HB_TAG('s', 'u', 'p', 's'), kVerticalPositionType, 1}};
  for (const char* name : {"DejaVuSans", "DejaVuSerif", "FreeSerif", "FreeSans"}) {
    SCOPED_TRACE(name);
    const ATSUFontID font = fontNamed(name);
    ASSERT_NE(font, 0u);
    // Filled with zeros so that the path ends at a zero wherever the call stops writing. The
    // string keeps its size of 1024, so it is read through c_str() below.
    std::string path(1024, '\0');
    FSSpec spec{};
    // The file is reached in three steps, from font to FSSpec, to FSRef, to path, so that HarfBuzz
    // opens the very file the font ID stands for.
    ASSERT_EQ(ATSFontGetFileSpecification(font, &spec), noErr);
    FSRef ref{};
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    ASSERT_EQ(FSRefMakePath(&ref, reinterpret_cast<UInt8*>(path.data()), path.size()), noErr);
    // The HarfBuzz objects are created after the last ASSERT in the loop, so no early return can
    // skip the two destroy calls at its end.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    const std::vector<OfferedType> types = offered(font);
    for (const Mapped& m : mapped) {
      bool has = false;
      for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        hb_tag_t tags[256];
        // Goes in as the room in tags and comes back as the number written, which bounds the
        // search below. A table without features gives zero and finds nothing.
        unsigned count = 256;
        hb_ot_layout_table_get_feature_tags(face, table, 0, &count, tags);
        // Keeps an earlier hit, so a feature found in GSUB still counts when GPOS lacks it.
        has = has || std::find(tags, tags + count, m.tag) != tags + count;
      }
      const bool listed = std::any_of(types.begin(), types.end(), [&](const OfferedType& t) {
        return t.type == m.type &&
               std::find(t.selectors.begin(), t.selectors.end(), m.selector) != t.selectors.end();
      });
      // Compared both ways: a feature the font has but does not offer fails, and so does one
      // offered without being in the tables.
      EXPECT_EQ(listed, has) << std::string(reinterpret_cast<const char*>(&m.tag), 4);
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
}

}  // namespace
