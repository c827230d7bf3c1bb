// The catalogue against fontconfig's own listing of the pinned fonts: the
// same faces and families, found by their names; lookups that miss, and
// references that are not (or no longer) fonts or families.
#include <ApplicationServices/ATSUnicodeFonts.h>

#include <algorithm>
#include <set>

#include "ats_test_support.h"

namespace ats_test {
namespace {

using CatalogueContents = CatalogueTest;

// An error status gives an empty string, so a failed call shows up as a name mismatch in the
// caller. The CFText temporary lives until the end of the return statement, so utf8 reads the
// string while it is still held.
std::string postScriptName(ATSFontRef font) {
  CFStringRef name = nullptr;
  if (ATSFontGetPostScriptName(font, kATSOptionFlagsDefault, &name) != noErr) return "";
  return utf8(CFText(name).get());
}

TEST_F(CatalogueContents, HoldsExactlyTheFacesFontconfigLists) {
  const std::vector<ListedFace> listed = fontconfigFaces();
  // With an empty listing the loop below would check nothing, and an empty catalogue would pass.
  ASSERT_FALSE(listed.empty());
  const std::vector<ATSFontRef> fonts = allFonts();
  EXPECT_EQ(fonts.size(), listed.size());

  ItemCount atsuiCount = 0;
  ASSERT_EQ(ATSUFontCount(&atsuiCount), noErr);
  EXPECT_EQ(atsuiCount, listed.size());
  // The count from the first call sizes the array, and the second call fills it and reports the
  // total again.
  std::vector<ATSUFontID> ids(atsuiCount);
  ItemCount total = 0;
  ASSERT_EQ(ATSUGetFontIDs(ids.data(), static_cast<ItemCount>(ids.size()), &total), noErr);
  EXPECT_EQ(total, atsuiCount);
  // The ids are compared directly with the font references, so both interfaces must give a font
  // the same number. As sets, they may differ in order.
  EXPECT_EQ(std::set<ATSFontRef>(ids.begin(), ids.end()),
            std::set<ATSFontRef>(fonts.begin(), fonts.end()));

  for (const ListedFace& face : listed) {
    SCOPED_TRACE(face.file);
    const ATSFontRef font = ATSFontFindFromName(CFText(face.fullName).get(), 0);
    // The checks below query this reference, so a face that was not found ends the test here.
    ASSERT_NE(font, kATSFontRefUnspecified);
    EXPECT_EQ(fontPath(font), face.file);
    EXPECT_EQ(fontName(font), face.fullName);
    EXPECT_EQ(postScriptName(font), face.postScriptName);
    // The full name and the PostScript name are separate lookups that must end at the same
    // reference.
    EXPECT_EQ(ATSFontFindFromPostScriptName(CFText(face.postScriptName).get(), 0), font);
    EXPECT_NE(ATSFontGetGeneration(font), kATSGenerationUnspecified);
  }
}

// fontconfig lists a face's own family name (its name table's family record)
// last, after the typographic family it may also belong to.
TEST_F(CatalogueContents, GroupsFacesIntoTheFamiliesFontconfigNames) {
  // A set, since the faces of a family repeat its name: DejaVu Sans and its bold face both give
  // "DejaVu Sans", which is kept once.
  std::set<std::string> expected;
  for (const ListedFace& face : fontconfigFaces()) expected.insert(face.families.back());
  std::set<std::string> actual;
  for (ATSFontFamilyRef family : allFamilies()) {
    const std::string name = familyName(family);
    SCOPED_TRACE(name);
    actual.insert(name);
    // Below 0x8000 a family reference fits a signed 16-bit family number without turning negative,
    // which the Font Manager's conversions rely on.
    EXPECT_LT(family, 0x8000u);
    EXPECT_EQ(ATSFontFamilyFindFromName(CFText(name).get(), 0), family);
    // A Pascal string: byte 0 is the length and the characters start at byte 1. "DejaVu Sans" is
    // the byte 11 followed by 11 characters.
    Str255 quickDrawName;
    ASSERT_EQ(ATSFontFamilyGetQuickDrawName(family, quickDrawName), noErr);
    // The pinned families are named in plain ASCII in their Mac records.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(quickDrawName + 1), quickDrawName[0]), name);
    EXPECT_EQ(ATSFontFamilyFindFromQuickDrawName(quickDrawName), family);
    EXPECT_EQ(ATSFontFamilyGetEncoding(family), kTextEncodingMacRoman);
    EXPECT_NE(ATSFontFamilyGetGeneration(family), kATSGenerationUnspecified);
  }
  // Equality works both ways: a family missing from the catalogue fails, and so does one
  // fontconfig does not name.
  EXPECT_EQ(actual, expected);
}

TEST_F(CatalogueContents, LookupsThatMatchNothingGiveNone) {
  // An unknown name, an empty one, one in the wrong case and one with a trailing space: names must
  // match exactly, with no folding or trimming.
  for (const char* name : {"No Such Font", "", "dejavu sans", "DejaVu Sans "}) {
    SCOPED_TRACE(name);
    CFText text(name);
    EXPECT_EQ(ATSFontFindFromName(text.get(), 0), kATSFontRefUnspecified);
    EXPECT_EQ(ATSFontFindFromPostScriptName(text.get(), 0), kATSFontRefUnspecified);
    EXPECT_EQ(ATSFontFamilyFindFromName(text.get(), 0), kATSFontFamilyRefUnspecified);
  }
  // A face's name is not a family's, a family's is not a PostScript name.
  EXPECT_EQ(ATSFontFamilyFindFromName(CFText("DejaVu Sans Bold").get(), 0), 0u);
  // This string is a face's full name as well as its family's, yet the PostScript lookup must not
  // fall back on either.
  EXPECT_EQ(ATSFontFindFromPostScriptName(CFText("DejaVu Sans").get(), 0), 0u);
  EXPECT_EQ(ATSFontFindFromName(nullptr, 0), 0u);
  EXPECT_EQ(ATSFontFamilyFindFromName(nullptr, 0), 0u);
  // The length byte 7 comes before seven letters. The hex escape ends at N, which is not a hex
  // digit.
  const unsigned char noSuchFamily[] = "\x07NoSuchF";
  EXPECT_EQ(ATSFontFamilyFindFromQuickDrawName(noSuchFamily), 0u);
  EXPECT_EQ(ATSFontFamilyFindFromQuickDrawName(nullptr), 0u);
}

// Any integer can reach these calls through a program's Handle property.
TEST_F(CatalogueContents, ReferencesThatAreNotFontsOrFamiliesFailCleanly) {
  // The font and the family share a name but not a number, so each can serve below as a wrong
  // reference of the other kind.
  const ATSFontFamilyRef family = ATSFontFamilyFindFromName(CFText("DejaVu Sans").get(), 0);
  const ATSFontRef font = ATSFontFindFromName(CFText("DejaVu Sans").get(), 0);
  ASSERT_NE(family, 0u);
  ASSERT_NE(font, 0u);
  // Zero, the largest value, a family number not in use, a number far past a real font, and a real
  // family passed as a font.
  for (uint32_t bogus : {0u, 0xFFFFFFFFu, 0x7FFFu, font + 100000u, family}) {
    SCOPED_TRACE(bogus);
    CFStringRef name = nullptr;
    ATSFontMetrics metrics;
    FSSpec spec;
    ItemCount count = 0;
    EXPECT_EQ(ATSFontGetName(bogus, 0, &name), kATSInvalidFontAccess);
    EXPECT_EQ(ATSFontGetPostScriptName(bogus, 0, &name), kATSInvalidFontAccess);
    EXPECT_EQ(ATSFontGetHorizontalMetrics(bogus, 0, &metrics), kATSInvalidFontAccess);
    EXPECT_EQ(ATSFontGetVerticalMetrics(bogus, 0, &metrics), kATSInvalidFontAccess);
    EXPECT_EQ(ATSFontGetFileSpecification(bogus, &spec), kATSInvalidFontAccess);
    EXPECT_EQ(ATSFontGetGeneration(bogus), kATSGenerationUnspecified);
    EXPECT_EQ(ATSUCountFontNames(bogus, &count), kATSUInvalidFontErr);
    // The failed name calls must leave the output null, or a caller could go on to use or release
    // a string it was not given.
    EXPECT_EQ(name, nullptr);
  }
  // The same the other way round, with a real font passed as a family.
  for (uint32_t bogus : {0u, 0xFFFFFFFFu, 0x7FFFu, font}) {
    SCOPED_TRACE(bogus);
    CFStringRef name = nullptr;
    Str255 quickDrawName;
    EXPECT_EQ(ATSFontFamilyGetName(bogus, 0, &name), kATSInvalidFontFamilyAccess);
    EXPECT_EQ(ATSFontFamilyGetQuickDrawName(bogus, quickDrawName), kATSInvalidFontFamilyAccess);
    EXPECT_EQ(ATSFontFamilyGetEncoding(bogus), kTextEncodingUnknown);
    EXPECT_EQ(ATSFontFamilyGetGeneration(bogus), kATSGenerationUnspecified);
  }
}

TEST_F(CatalogueContents, RefusesMissingOutputs) {
  // Both references are real, so the null output is the only thing wrong in the calls that take
  // them.
  const ATSFontRef font = ATSFontFindFromName(CFText("DejaVu Sans").get(), 0);
  const ATSFontFamilyRef family = ATSFontFamilyFindFromName(CFText("DejaVu Sans").get(), 0);
  EXPECT_EQ(ATSFontGetName(font, 0, nullptr), paramErr);
  EXPECT_EQ(ATSFontGetHorizontalMetrics(font, 0, nullptr), paramErr);
  EXPECT_EQ(ATSFontGetFileSpecification(font, nullptr), paramErr);
  EXPECT_EQ(ATSFontFamilyGetName(family, 0, nullptr), paramErr);
  EXPECT_EQ(ATSFontFamilyGetQuickDrawName(family, nullptr), paramErr);
  EXPECT_EQ(ATSUFontCount(nullptr), paramErr);
  // Room for four ids is claimed but no array is given, so the call must refuse before it writes.
  EXPECT_EQ(ATSUGetFontIDs(nullptr, 4, nullptr), paramErr);
}

TEST_F(CatalogueContents, ForcedFailuresReachTheCaller) {
  CFText name("DejaVu Sans");
  const ATSFontRef font = ATSFontFindFromName(name.get(), 0);
  // The forced status applies to one call. The lookup returns a reference and has no status to
  // give, so the failure appears as 0, and the next call finds the font again.
  PlatformForceStatus("ATSFontFindFromName", 1, memFullErr);
  EXPECT_EQ(ATSFontFindFromName(name.get(), 0), 0u);
  EXPECT_EQ(ATSFontFindFromName(name.get(), 0), font);

  PlatformForceStatus("ATSFontGetName", 1, memFullErr);
  CFStringRef text = nullptr;
  EXPECT_EQ(ATSFontGetName(font, 0, &text), memFullErr);
  // After the failure there is no string to release, and the variable can be passed to the next
  // call.
  EXPECT_EQ(text, nullptr);
  // The name's string is made by Core Foundation, whose failure shows too.
  PlatformForceStatus("CFStringCreateWithCharacters", 1, memFullErr);
  // The font is found, but making the string fails, and that status must come back unchanged. The
  // last check shows that neither forced failure lasts.
  EXPECT_EQ(ATSFontGetName(font, 0, &text), memFullErr);
  EXPECT_EQ(fontName(font), "DejaVu Sans");
}

}  // namespace
}  // namespace ats_test
