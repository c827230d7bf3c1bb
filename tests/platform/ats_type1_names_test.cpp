// Faces without a name table (Type 1) get the records they need to be found
// and listed: family, style, full and PostScript names as Windows US English
// records, from what FreeType and fontconfig say of the face.
#include <ApplicationServices/ATSUnicodeFonts.h>

#include <tuple>

#include "ats_test_support.h"

namespace ats_test {
namespace {

using Type1Names = CatalogueTest;

const std::string kType1Bold = "/usr/share/fonts/type1/urw-base35/C059-Bold.t1";

// One name record as ATS reports it, with its text as raw bytes. A new field has to go into both
// ties below, or differences in it would go unnoticed.
struct Record {
  FontNameCode code;
  FontPlatformCode platform;
  FontScriptCode script;
  FontLanguageCode language;
  std::string bytes;
  bool operator==(const Record& other) const {
    return std::tie(code, platform, script, language, bytes) ==
           std::tie(other.code, other.platform, other.script, other.language, other.bytes);
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Record. The bytes are printed as they are, so UTF-16 text shows with zero bytes between its
// letters.
void PrintTo(const Record& r, std::ostream* out) {
  *out << r.code << "/" << r.platform << "/" << r.script << "/" << r.language << " \"" << r.bytes
       << "\"";
}

// Reads every record in index order. It returns a value, so it can use only EXPECT; if the count
// fails, the result is empty.
std::vector<Record> recordsOf(ATSUFontID font) {
  ItemCount count = 0;
  EXPECT_EQ(ATSUCountFontNames(font, &count), noErr);
  std::vector<Record> records(count);
  for (ItemCount i = 0; i < count; ++i) {
    Record& r = records[i];
    ByteCount length = 0;
    EXPECT_EQ(ATSUGetIndFontName(font, i, 0, nullptr, &length, nullptr, nullptr, nullptr, nullptr),
              noErr);
    // The buffer needs its full size before the second call writes into it.
    r.bytes.resize(length);
    EXPECT_EQ(ATSUGetIndFontName(font, i, length, r.bytes.data(), &length, &r.code, &r.platform,
                                 &r.script, &r.language),
              noErr);
  }
  return records;
}

// The order of the four records counts, because the vectors are compared element by element.
std::vector<Record> expectedRecords(const std::string& family, const std::string& style,
                                    const std::string& full, const std::string& postScript) {
  const auto windows = [](FontNameCode code, const std::string& text) {
    // Each char becomes one UTF-16 unit, which is right only for ASCII names: "C059" gives the 8
    // bytes 00 43 00 30 00 35 00 39. 0x409 is the language code of US English.
    return Record{code, kFontMicrosoftPlatform, kFontMicrosoftStandardScript, 0x409,
                  utf16BE(std::u16string(text.begin(), text.end()))};
  };
  return {windows(kFontFamilyName, family), windows(kFontStyleName, style),
          windows(kFontFullName, full), windows(kFontPostscriptName, postScript)};
}

TEST_F(Type1Names, EachFaceHasItsNamesAsWindowsEnglishRecords) {
  const std::vector<ListedFace> listed = fontconfigFaces();
  // Without this check an empty list would let the loop below pass with nothing tested.
  ASSERT_EQ(listed.size(), 4u) << "the four C059 faces";
  for (const ListedFace& face : listed) {
    SCOPED_TRACE(face.file);
    const FreeTypeFace freeType(face.file);
    // Makes sure the face is not in an SFNT wrapper, where the names could come from a name table.
    ASSERT_FALSE(FT_IS_SFNT(freeType.get()));
    const ATSFontRef font = systemFont(face.file);
    ASSERT_NE(font, kATSFontRefUnspecified);
    // The style comes from FreeType, the other three names from fontconfig. at(0) throws if a face
    // is listed without a family.
    EXPECT_EQ(recordsOf(font), expectedRecords(face.families.at(0), freeType->style_name,
                                               face.fullName, face.postScriptName));
  }
}

TEST_F(Type1Names, FindTheFaceByFamilyFullAndPostScriptName) {
  const ATSFontRef bold = systemFont(kType1Bold);
  ASSERT_NE(bold, kATSFontRefUnspecified);
  EXPECT_EQ(ATSFontFindFromName(CFText("C059 Bold").get(), 0), bold);
  EXPECT_EQ(ATSFontFindFromPostScriptName(CFText("C059-Bold").get(), 0), bold);
  const ATSFontFamilyRef family = ATSFontFamilyFindFromName(CFText("C059").get(), 0);
  ASSERT_NE(family, 0u);
  EXPECT_EQ(familyName(family), "C059");

  // All bits set stands for no preference, so the lookup further down matches whatever script the
  // record has.
  constexpr uint32_t any = 0xFFFFFFFFu;
  const std::string fullName = utf16BE(u"C059 Bold");
  ATSUFontID found = 0;
  ASSERT_EQ(
      ATSUFindFontFromName(fullName.data(), fullName.size(), kFontFullName, kFontMicrosoftPlatform,
                           kFontMicrosoftStandardScript, 0x409, &found),
      noErr);
  EXPECT_EQ(found, bold);
  ByteCount length = 0;
  // With no buffer, only the length comes back: 8 bytes for the four characters of the family.
  EXPECT_EQ(ATSUFindFontName(bold, kFontFamilyName, kFontMicrosoftPlatform, any, 0x409, 0, nullptr,
                             &length, nullptr),
            noErr);
  EXPECT_EQ(length, utf16BE(u"C059").size());
}

// From memory there is no file for fontconfig to name; the face still gets
// its names, the same as from its file.
TEST_F(Type1Names, AFaceActivatedFromMemoryHasTheSameRecords) {
  const std::string bytes = readFile(kType1Bold);
  ATSFontContainerRef container = 0;
  // The parameter is a pointer to non-const data, hence the cast.
  ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(bytes.data()), bytes.size(),
                                      kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                      kATSOptionFlagsDefault, &container),
            noErr);
  ATSFontRef activated = kATSFontRefUnspecified;
  for (ATSFontRef font : allFonts()) {
    ATSFontContainerRef owner = 0;
    // Finds the new font by its container, since the same face from the system file has the same
    // names. The loop keeps the last match, and a Type 1 file holds a single face.
    if (ATSFontGetContainer(font, 0, &owner) == noErr && owner == container) activated = font;
  }
  ASSERT_NE(activated, kATSFontRefUnspecified);
  EXPECT_EQ(recordsOf(activated), recordsOf(systemFont(kType1Bold)));
  // Comes after the comparison, which needs the font still active; a container left activated
  // would fail the count in TearDown.
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

}  // namespace
}  // namespace ats_test
