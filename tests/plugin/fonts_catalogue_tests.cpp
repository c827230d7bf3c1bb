// The global methods over the catalogue: counts, lookups by name in both
// directions, checked against fontconfig and FreeType for the pinned fonts.
#include <gtest/gtest.h>
#include <host/host.h>

#include <set>
#include <string>

#include "fonts_oracle.h"
#include "fonts_program.h"

namespace {

using CatalogueGlobals = FontsProgram;

TEST_F(CatalogueGlobals, CountsEveryFaceThatFontconfigLists) {
  const std::vector<oracle::Face> faces = oracle::catalogueFaces();
  ASSERT_FALSE(faces.empty());
  EXPECT_EQ(fontCount(), static_cast<int32_t>(faces.size()));
  EXPECT_NE(generation(), 0);
  EXPECT_EQ(generation(), generation()) << "nothing changed in between";
}

// Each face is found by its full name and by its PostScript name, and the
// object found stands for that face.
TEST_F(CatalogueGlobals, FindsEachFaceByItsNames) {
  for (const oracle::Face& face : oracle::catalogueFaces()) {
    const std::string fullName = oracle::englishName(face.file, kFullName, face.index);
    const std::string psName = oracle::postscriptName(face.file, face.index);
    SCOPED_TRACE(face.file);

    host::Object byName = font(fullName);
    ASSERT_FALSE(byName.isNil()) << fullName;
    EXPECT_EQ(byName.className(), "ATSFontVXN");
    EXPECT_FALSE(byName.get("Release").asBoolean());
    EXPECT_EQ(byName.call("File").asObject().folderItemPath(), face.file);

    host::Object byPSName = rt.callGlobal("ATSFontFindFromPostScriptNameVXN", {psName}).asObject();
    ASSERT_FALSE(byPSName.isNil()) << psName;
    EXPECT_EQ(byPSName.get("Handle").asInteger(), byName.get("Handle").asInteger());
    EXPECT_NE(byPSName.header(), byName.header()) << "every lookup makes a new object";
  }
}

TEST_F(CatalogueGlobals, FindsEachFamilyByNameAndByQuickDrawName) {
  for (const std::string& name : oracle::familyNames()) {
    host::Object byName = family(name);
    ASSERT_FALSE(byName.isNil()) << name;
    EXPECT_EQ(byName.className(), "ATSFontFamilyVXN");
    EXPECT_TRUE(byName.get("Release").asBoolean());

    host::Object byQuickDrawName =
        rt.callGlobal("ATSFontFamilyFindFromQuickDrawNameVXN", {name}).asObject();
    ASSERT_FALSE(byQuickDrawName.isNil()) << name;
    EXPECT_EQ(byQuickDrawName.get("Handle").asInteger(), byName.get("Handle").asInteger());
  }
}

// A lookup that finds nothing gives nil, never an object with Handle 0.
TEST_F(CatalogueGlobals, LookupsThatFindNothingGiveNil) {
  const std::string overlong = "DejaVu Sans" + std::string(300, 'x');
  const host::Value names[] = {host::Value(), host::Value(""), host::Value("No Such Font"),
                               host::Value(overlong)};
  const char* lookups[] = {"ATSFontFindFromNameVXN", "ATSFontFindFromPostScriptNameVXN",
                           "ATSFontFamilyFindFromNameVXN", "ATSFontFamilyFindFromQuickDrawNameVXN"};
  for (const char* lookup : lookups) {
    for (const host::Value& name : names) {
      EXPECT_TRUE(rt.callGlobal(lookup, {name}).isNil()) << lookup << " " << name.describe();
    }
  }
}

std::string utf32(const std::string& ascii, bool bigEndian) {
  std::string units;
  for (char c : ascii) {
    const std::string unit{c, '\0', '\0', '\0'};
    units += bigEndian ? std::string(unit.rbegin(), unit.rend()) : unit;
  }
  return units;
}

// A UTF-32 name whose bytes end inside a code unit names no font, and is read
// no further than its length (the host ends the bytes with only four zeros);
// so for UTF-32 of every Unicode version (bases 0x100 to 0x1FF), which the
// host cannot convert and hands over as bytes.
TEST_F(CatalogueGlobals, UTF32NamesEndingInsideACodeUnitFindNothing) {
  constexpr uint32_t kUTF32BE = 0x18000100;
  const struct {
    std::string bytes;
    uint32_t encoding;
    bool found;
  } cases[] = {
      {utf32("DejaVu Sans", false), host::encoding::kUTF32, true},
      {utf32("DejaVu Sans", true), kUTF32BE, true},
      {utf32("DejaVu Sans", false) + std::string(3, '\0'), host::encoding::kUTF32, false},
      {utf32("DejaVu Sans", true) + std::string(1, '\0'), kUTF32BE, false},
      {utf32(std::string(8, 'A'), false).substr(0, 31), host::encoding::kUTF32, false},
      {utf32(std::string(8, 'A'), true).substr(0, 29), kUTF32BE, false},
      {utf32(std::string(8, 'A'), false).substr(0, 5), 0x0C000103, false},
      {utf32(std::string(8, 'A'), true).substr(0, 30), 0x18000101, false},
      {utf32(std::string(8, 'A'), false).substr(0, 31), 0x1C0001FF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes in " << std::hex << c.encoding);
    const host::Value found =
        rt.callGlobal("ATSFontFindFromNameVXN", {host::Value(rt.makeString(c.bytes, c.encoding))});
    EXPECT_EQ(!found.isNil(), c.found);
  }
}

// The QuickDraw name is looked up as MacRoman text, whatever the host
// string's own encoding.
TEST_F(CatalogueGlobals, QuickDrawLookupReadsMacRomanText) {
  host::String macRoman = rt.makeString("DejaVu Serif", host::encoding::kMacRoman);
  host::Object found =
      rt.callGlobal("ATSFontFamilyFindFromQuickDrawNameVXN", {macRoman}).asObject();
  ASSERT_FALSE(found.isNil());
  EXPECT_EQ(found.get("Handle").asInteger(), family("DejaVu Serif").get("Handle").asInteger());
}

struct NameQuery {
  const char* what;
  int32_t platform, script, language;
};

const NameQuery kFullNameQueries[] = {
    {"Mac Roman English", kMacintoshPlatform, 0, 0},
    {"Microsoft US English", kMicrosoftPlatform, kMicrosoftUnicodeScript, kMicrosoftUSEnglish},
};

// A name of a font and the font of a name are inverse lookups.
TEST_F(CatalogueGlobals, NameOfAFontAndFontOfANameAgree) {
  const oracle::Face face = oracle::catalogueFaces().front();
  const std::string fullName = oracle::englishName(face.file, kFullName, face.index);
  const int32_t id = font(fullName).get("Handle").asInteger();
  for (const NameQuery& q : kFullNameQueries) {
    SCOPED_TRACE(q.what);
    host::Value name =
        rt.callGlobal("ATSUFindFontNameVXN", {id, kFullName, q.platform, q.script, q.language});
    ASSERT_FALSE(name.isNil());
    EXPECT_EQ(textOf(name), fullName);

    // The program passes the bytes in the record's own encoding.
    const std::string bytes = q.platform == kMicrosoftPlatform
                                  ? oracle::utf16BigEndian(fullName)
                                  : fullName;  // ASCII names read the same in MacRoman
    host::String raw = rt.makeString(bytes, host::encoding::kUnknown);
    EXPECT_EQ(
        rt.callGlobal("ATSUFindFontFromNameVXN", {raw, kFullName, q.platform, q.script, q.language})
            .asInteger(),
        id);
  }
}

// With the platform left open, the record found first is returned as raw
// bytes: the encoding follows the codes asked for, not the record found.
TEST_F(CatalogueGlobals, NameLookupWithWildcardsGivesTheFirstRecordAsRawBytes) {
  const oracle::Face face = oracle::catalogueFaces().front();
  const int32_t id =
      font(oracle::englishName(face.file, kFullName, face.index)).get("Handle").asInteger();
  std::string first;
  for (const oracle::NameRecord& r : oracle::nameRecords(face.file, face.index)) {
    if (r.nameCode == kPostScriptName) {
      first = r.bytes;
      break;
    }
  }
  host::String name =
      rt.callGlobal("ATSUFindFontNameVXN", {id, kPostScriptName, kAnyCode, kAnyCode, kAnyCode})
          .asString();
  ASSERT_FALSE(name.isNil());
  EXPECT_EQ(name.encoding(), host::encoding::kUnknown);
  EXPECT_EQ(name.bytes(), first);
}

// Failures show only in the results: 0 for numbers, nil for names.
TEST_F(CatalogueGlobals, FailuresOfTheFontServicesGiveNeutralResults) {
  const int32_t id = font("DejaVu Serif").get("Handle").asInteger();
  PlatformForceStatus("ATSUFontCount", 1, kParamErr);
  EXPECT_EQ(fontCount(), 0);
  PlatformForceStatus("ATSUFindFontFromName", 1, kParamErr);
  EXPECT_EQ(rt.callGlobal("ATSUFindFontFromNameVXN",
                          {"DejaVu Serif", kFullName, kMacintoshPlatform, 0, 0})
                .asInteger(),
            0);
  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip == 0 ? "the length query" : "the copy");
    PlatformForceStatusAfter("ATSUFindFontName", skip, 1, kParamErr);
    EXPECT_TRUE(
        rt.callGlobal("ATSUFindFontNameVXN", {id, kFullName, kMacintoshPlatform, 0, 0}).isNil());
  }
}

TEST_F(CatalogueGlobals, NameLookupsThatFindNothingGiveNilAndZero) {
  const int32_t id = font("DejaVu Sans").get("Handle").asInteger();
  EXPECT_TRUE(
      rt.callGlobal("ATSUFindFontNameVXN", {id, 255, kAnyCode, kAnyCode, kAnyCode}).isNil());
  EXPECT_TRUE(
      rt.callGlobal("ATSUFindFontNameVXN", {0x7FFFFFF0, kFullName, kAnyCode, kAnyCode, kAnyCode})
          .isNil());
  const host::Value misses[] = {host::Value(), host::Value(""), host::Value("No Such Font")};
  for (const host::Value& name : misses) {
    EXPECT_EQ(rt.callGlobal("ATSUFindFontFromNameVXN", {name, kFullName, kMacintoshPlatform, 0, 0})
                  .asInteger(),
              0)
        << name.describe();
  }
}

}  // namespace
