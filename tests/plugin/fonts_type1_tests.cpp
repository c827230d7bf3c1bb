// A Type 1 face, which has no name table, through the plugin: it is found by
// its names and lists them as a program reads them, like any other font.
#include <gtest/gtest.h>
#include <host/host.h>

#include "fonts_program.h"

namespace {

using Type1Fonts = FontsProgram;

const std::string kType1Bold = "/usr/share/fonts/type1/urw-base35/C059-Bold.t1";

TEST_F(Type1Fonts, AreFoundByFamilyAndFullName) {
  // The font is reached through its file path first, which gives a reference that does not depend
  // on the name lookups under test.
  host::Object bold = fontFromFile(kType1Bold);
  ASSERT_FALSE(bold.isNil());
  EXPECT_EQ(font("C059 Bold").get("Handle").asInteger(), bold.get("Handle").asInteger());
  EXPECT_FALSE(family("C059").isNil());
  const int32_t id = bold.get("Handle").asInteger();
  // Name code 1 asks for the family name, using the font's Handle as the font ID.
  EXPECT_EQ(
      textOf(rt.callGlobal("ATSUFindFontNameVXN", {id, 1, kMicrosoftPlatform,
                                                   kMicrosoftUnicodeScript, kMicrosoftUSEnglish})),
      "C059");
}

TEST_F(Type1Fonts, ListTheirFamilyStyleFullAndPostScriptNames) {
  host::Object list = rt.create("ATSFontListVXN");
  const int32_t count = list.get("Count").asInteger();
  ASSERT_EQ(count, 4) << "the four C059 faces";
  const int32_t bold = fontFromFile(kType1Bold).get("Handle").asInteger();
  int32_t index = 0;
  while (index < count && list.call("FontID", {index}).asInteger() != bold) ++index;
  // If the walk reached the end, the bold face is not in the list, and index would be out of range
  // for the calls below.
  ASSERT_LT(index, count);
  // The loop below reads exactly four names, so the count has to be settled first.
  ASSERT_EQ(list.call("FontNameCount", {index}).asInteger(), 4);
  const struct {
    int32_t code;
    const char* text;
  } expected[] = {
      {1, "C059"}, {2, "Bold"}, {kFullName, "C059 Bold"}, {kPostScriptName, "C059-Bold"}};
  // Names are matched by position, so the list must give them in ascending order of code: 1, 2, 4,
  // 6.
  for (int32_t i = 0; i < 4; ++i) {
    host::Object name = list.call("FontName", {index, i}).asObject();
    ASSERT_FALSE(name.isNil());
    EXPECT_EQ(name.get("NameCode").asInteger(), expected[i].code);
    EXPECT_EQ(name.get("PlatformCode").asInteger(), kMicrosoftPlatform);
    EXPECT_EQ(name.get("ScriptCode").asInteger(), kMicrosoftUnicodeScript);
    EXPECT_EQ(name.get("LanguageCode").asInteger(), kMicrosoftUSEnglish);
    EXPECT_EQ(textOf(name.get("Name")), expected[i].text);
  }
}

}  // namespace
