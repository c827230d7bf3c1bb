// ATSUStyleVXN's variations and features and ATSFontVXN's axes, instances
// and feature types, as a program reaches them, on the variable font made
// for the tests (tests/fonts/make_variable_font.py).
#include "styles_program.h"
#include "test_font_files.h"

#include <memory>

namespace {

// Drives a style's variations and features, and a font's lists of axes, instances and feature
// types, through host calls on a font that exists only while a test runs. Failures come back as a
// neutral result plus a status in Lasterror, so the tests read that property right after the call
// concerned, before another call replaces it. Where the host's answer alone would not prove
// enough, the platform style is asked directly.
constexpr int32_t kNotSet = -8801, kInvalidStyle = -8791, kInvalidFont = -8796, kParam = -50;
// A selector has meaning only together with its feature type: 1 is lining figures under type 21
// but small capitals under type 37.
constexpr int32_t kLigatures = 1, kRareOn = 4, kCommonOff = 3;
constexpr int32_t kNumberCase = 21, kOldStyle = 0, kLining = 1;
constexpr int32_t kLowerCase = 37, kSmallCaps = 1;

class FontSettings : public StylesProgram {
 protected:
  // The font is made after the base set-up and released before the base tear-down, so its life
  // lies inside that of the base fixture.
  void SetUp() override {
    StylesProgram::SetUp();
    font_ = std::make_unique<VariableTestFont>();
  }
  void TearDown() override {
    // Released by hand because the member itself would last until the fixture is destroyed, which
    // is after TearDown.
    font_.reset();
    StylesProgram::TearDown();
  }

  // Looks the font up by PostScript name, so it needs the font that SetUp made. The result's
  // Handle is the number a style takes as its FontID.
  host::Object variableFont() {
    return rt
        .callGlobal("ATSFontFindFromPostScriptNameVXN",
                    {std::string(VariableTestFont::kPostScriptName)})
        .asObject();
  }

  std::unique_ptr<VariableTestFont> font_;
};

TEST_F(FontSettings, AStyleSetsReadsAndClearsVariationsByAxisTag) {
  host::Object style = newStyle();
  style.set("FontID", variableFont().get("Handle").asInteger());
  // 650.5 has an exact 16.16 form, 42631168, so nothing is lost on the way to the platform and
  // back.
  style.call("SetVariation", {std::string("wght"), 650.5});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  style.call("SetVariation", {std::string("wdth"), 80.0});
  EXPECT_DOUBLE_EQ(style.call("Variation", {std::string("wght")}).asDouble(), 650.5);
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  ATSUFontVariationValue value = 0;
  // The four letters are packed with the first in the highest byte, giving 0x77647468 for wdth.
  ASSERT_EQ(ATSUGetFontVariationValue(platformStyle(style), 'w' << 24 | 'd' << 16 | 't' << 8 | 'h',
                                      &value),
            noErr);
  // 80.0 in 16.16 fixed point is 80 * 65536 = 5242880.
  EXPECT_EQ(value, 80 << 16);
  EXPECT_FALSE(style.call("IsEmpty").asBoolean());

  // Unset, the axis reads as the font's default.
  style.call("ClearVariation", {std::string("wght")});
  // The value is usable although Lasterror is not zero: the status only says that 400 came from
  // the font and not from the style.
  EXPECT_DOUBLE_EQ(style.call("Variation", {std::string("wght")}).asDouble(), 400);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kNotSet);
  style.call("ClearVariations");
  EXPECT_EQ(style.call("Variation", {std::string("wdth")}).asDouble(), 100);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kNotSet);
  // Starts at a wrong value, so the zero expected below must have been written by the call. Null
  // arrays with a capacity of 0 ask for the count alone.
  ItemCount count = 9;
  ASSERT_EQ(ATSUGetAllFontVariations(platformStyle(style), 0, nullptr, nullptr, &count), noErr);
  EXPECT_EQ(count, 0u);
}

TEST_F(FontSettings, AStyleSetsReadsAndClearsFeaturesByTypeAndSelector) {
  host::Object style = newStyle();
  // Two selectors of the ligature type can hold at once, since that type is not exclusive; the
  // number case type keeps only the latest.
  style.call("SetFeature", {kLigatures, kRareOn});
  style.call("SetFeature", {kLigatures, kCommonOff});
  style.call("SetFeature", {kNumberCase, kOldStyle});
  style.call("SetFeature", {kNumberCase, kLining});  // exclusive: replaces old-style
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(style.call("HasFeature", {kLigatures, kRareOn}).asBoolean());
  EXPECT_TRUE(style.call("HasFeature", {kLigatures, kCommonOff}).asBoolean());
  EXPECT_FALSE(style.call("HasFeature", {kNumberCase, kOldStyle}).asBoolean());
  EXPECT_TRUE(style.call("HasFeature", {kNumberCase, kLining}).asBoolean());

  host::Object copy = style.call("Copy").asObject();
  EXPECT_TRUE(copy.call("HasFeature", {kNumberCase, kLining}).asBoolean());
  // Must come before the comparison: the original still has both ligature settings and lining
  // figures, the copy has lost one, so the original contains the copy and does not equal it.
  copy.call("ClearFeature", {kLigatures, kRareOn});
  EXPECT_FALSE(copy.call("HasFeature", {kLigatures, kRareOn}).asBoolean());
  EXPECT_EQ(style.call("CompareStyles", {copy}).asInteger(), 1);  // contains
  style.call("ClearFeatures");
  EXPECT_FALSE(style.call("HasFeature", {kLigatures, kCommonOff}).asBoolean());
  EXPECT_TRUE(style.call("IsEmpty").asBoolean());
}

TEST_F(FontSettings, AStyleWithoutAStyleTellsItInLasterror) {
  // Create is left out on purpose, so the object has no platform style behind it.
  host::Object style = rt.create("ATSUStyleVXN");
  style.call("SetVariation", {std::string("wght"), 500.0});
  EXPECT_EQ(style.get("Lasterror").asInteger(), kInvalidStyle);
  // Zero here is no axis value; an unset axis on a real style gives the font's default with a
  // different status.
  EXPECT_EQ(style.call("Variation", {std::string("wght")}).asDouble(), 0);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kInvalidStyle);
  style.call("SetFeature", {kLowerCase, kSmallCaps});
  EXPECT_EQ(style.get("Lasterror").asInteger(), kInvalidStyle);
  EXPECT_FALSE(style.call("HasFeature", {kLowerCase, kSmallCaps}).asBoolean());
  EXPECT_EQ(style.get("Lasterror").asInteger(), kInvalidStyle);
  for (const char* clear : {"ClearVariations", "ClearFeatures"}) {
    style.call(clear);
    EXPECT_EQ(style.get("Lasterror").asInteger(), kInvalidStyle) << clear;
  }
}

TEST_F(FontSettings, AFontListsItsAxesInstancesAndFeatureTypes) {
  host::Object font = variableFont();
  // Stops the test on a wrong count, since the indexes below rely on it: axes 0 and 1 exist, and 2
  // is the first past the end.
  ASSERT_EQ(font.call("VariationCount").asInteger(), 2);
  double minimum = 0, defaultValue = 0, maximum = 0;
  EXPECT_EQ(font.call("VariationAxis",
                      {0, host::byRef(minimum), host::byRef(defaultValue), host::byRef(maximum)})
                .asString()
                .utf8(),
            "wght");
  EXPECT_EQ(minimum, 100);
  EXPECT_EQ(defaultValue, 400);
  EXPECT_EQ(maximum, 900);
  EXPECT_TRUE(font.call("VariationAxis",
                        {2, host::byRef(minimum), host::byRef(defaultValue), host::byRef(maximum)})
                  .asString()
                  .isNil());
  EXPECT_EQ(font.get("Lasterror").asInteger(), kParam);
  // Name codes up to 255 are reserved in the font's name table, so a larger one is a name the font
  // brings itself.
  EXPECT_GT(font.call("VariationNameCode", {std::string("wdth")}).asInteger(), 255);

  ASSERT_EQ(font.call("InstanceCount").asInteger(), 3);
  EXPECT_EQ(font.call("InstanceValue", {1, std::string("wght")}).asDouble(), 700);
  EXPECT_EQ(font.call("InstanceValue", {2, std::string("wdth")}).asDouble(), 50);
  EXPECT_GT(font.call("InstanceNameCode", {1}).asInteger(), 255);
  // Instances count from zero, so with three of them index 3 is already out of range.
  EXPECT_EQ(font.call("InstanceNameCode", {3}).asInteger(), -1);
  EXPECT_EQ(font.get("Lasterror").asInteger(), kParam);

  const int32_t types = font.call("FeatureTypeCount").asInteger();
  ASSERT_EQ(types, 6);
  // FeatureType takes a position in the list and returns a type code; the selector calls below
  // take that code, not the position.
  EXPECT_EQ(font.call("FeatureType", {0}).asInteger(), kLigatures);
  EXPECT_EQ(font.call("FeatureType", {3}).asInteger(), 35);  // stylistic alternatives
  EXPECT_EQ(font.call("FeatureSelectorCount", {kLowerCase}).asInteger(), 2);
  EXPECT_EQ(font.call("FeatureSelector", {kLowerCase, 1}).asInteger(), kSmallCaps);
  EXPECT_TRUE(font.call("FeatureSelectorIsDefault", {kLowerCase, 0}).asBoolean());
  EXPECT_FALSE(font.call("FeatureSelectorIsDefault", {kLowerCase, 1}).asBoolean());
  EXPECT_TRUE(font.call("FeatureIsExclusive", {kLowerCase}).asBoolean());
  EXPECT_FALSE(font.call("FeatureIsExclusive", {kLigatures}).asBoolean());
  EXPECT_GT(font.call("FeatureNameCode", {35, 2}).asInteger(), 255);  // "Flat B"
  // A selector the font has no name for is told apart from a bad index: -8905 here, -50 above.
  EXPECT_EQ(font.call("FeatureNameCode", {kLigatures, 0xFFFF}).asInteger(), -1);
  EXPECT_EQ(font.get("Lasterror").asInteger(), -8905);
}

TEST_F(FontSettings, AnUnknownFontTellsItInLasterror) {
  host::Object font = rt.create("ATSFontVXN");
  font.set("Handle", 0x7fff1234);
  for (const char* count : {"VariationCount", "InstanceCount", "FeatureTypeCount"}) {
    // The count is -1 and not 0, which keeps an unknown font distinct from a font that has none of
    // these.
    EXPECT_EQ(font.call(count).asInteger(), -1) << count;
    EXPECT_EQ(font.get("Lasterror").asInteger(), kInvalidFont) << count;
  }
  EXPECT_EQ(font.call("FeatureSelector", {kLigatures, 0}).asInteger(), -1);
  EXPECT_EQ(font.get("Lasterror").asInteger(), kInvalidFont);
}

}  // namespace
