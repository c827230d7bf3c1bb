// Name records as FreeType reads them from the same files, lookups by their
// codes (with wildcards) and by their bytes, and the names drawn from faces
// whose name tables lack what the pinned fonts have.
#include <ApplicationServices/ATSUnicodeFonts.h>

#include "ats_test_support.h"

#include FT_SFNT_NAMES_H

namespace ats_test {
namespace {

using NameRecords = CatalogueTest;

// Each record keeps its position in the table, so an index into this vector can be compared
// directly with the index ATSUFindFontName reports.
std::vector<FT_SfntName> freeTypeNames(const FreeTypeFace& face) {
  std::vector<FT_SfntName> names(FT_Get_Sfnt_Name_Count(face.get()));
  for (FT_UInt i = 0; i < names.size(); ++i) FT_Get_Sfnt_Name(face.get(), i, &names[i]);
  return names;
}

// The length is passed explicitly because the record's text has no terminator, and UTF-16 text
// contains zero bytes: a 'D' is stored as 00 44.
std::string bytesOf(const FT_SfntName& name) {
  return std::string(reinterpret_cast<const char*>(name.string), name.string_len);
}

// Each font against its own face: in a collection, the one at its index.
TEST_F(NameRecords, AreTheNameTableAsFreeTypeReadsIt) {
  for (ATSFontRef font : allFonts()) {
    SCOPED_TRACE(fontPath(font) + " " + postScriptName(font));
    const FreeTypeFace face(fontPath(font), listedFaceIndex(font));
    ASSERT_NE(face.get(), nullptr);
    expectNameRecordsOf(font, face.get());
  }
}

TEST_F(NameRecords, ShortBufferGetsTheStartAndTheWholeLength) {
  const ATSFontRef font = systemFont(kDejaVuSans);
  // The '#' filling shows which bytes the call writes. With a capacity of 3 the fourth must
  // survive, so neither a further letter nor a terminator may be stored.
  char buffer[4] = {'#', '#', '#', '#'};
  ByteCount length = 0;
  ASSERT_EQ(ATSUFindFontName(font, kFontFullName, kFontMacintoshPlatform, kFontRomanScript,
                             kFontEnglishLanguage, 3, buffer, &length, nullptr),
            noErr);
  EXPECT_EQ(std::string(buffer, 4), "Dej#");
  // A truncated copy still succeeds and reports what the full name needs: 11 bytes here, not the 3
  // that were copied.
  EXPECT_EQ(length, std::string("DejaVu Sans").size());
}

// One query by the four codes of a name record. A field of 0xFFFFFFFF leaves that code open.
struct FindNameCase {
  FontNameCode code;
  FontPlatformCode platform;
  FontScriptCode script;
  FontLanguageCode language;
};

// The oracle: the first of FreeType's records that the codes select.
std::optional<size_t> firstMatch(const std::vector<FT_SfntName>& names, const FindNameCase& c) {
  // The record's codes are 16 bits wide, so the largest is 0xFFFF and none can be mistaken for the
  // 32-bit wildcard.
  const auto fits = [](uint32_t wanted, FT_UShort actual) {
    return wanted == 0xFFFFFFFFu || wanted == actual;
  };
  // The scan runs in table order and stops at the first hit, so where several records fit, the
  // lowest index is the expected answer.
  for (size_t i = 0; i < names.size(); ++i) {
    if (fits(c.code, names[i].name_id) && fits(c.platform, names[i].platform_id) &&
        fits(c.script, names[i].encoding_id) && fits(c.language, names[i].language_id)) {
      return i;
    }
  }
  return std::nullopt;
}

TEST_F(NameRecords, FindNameTakesTheFirstRecordTheCodesSelect) {
  constexpr uint32_t any = 0xFFFFFFFFu;
  // Language codes depend on the platform: the Microsoft rows use 0x409, US English in Windows
  // numbering, where the Macintosh rows use the Macintosh constants.
  const FindNameCase cases[] = {
      {kFontFullName, kFontMacintoshPlatform, kFontRomanScript, kFontEnglishLanguage},
      {kFontFullName, kFontMicrosoftPlatform, kFontMicrosoftStandardScript, 0x409},
      {kFontFamilyName, any, any, any},
      {any, kFontMicrosoftPlatform, any, any},
      {kFontPostscriptName, kFontMicrosoftPlatform, any, 0x409},
      {any, any, any, any},
      {kFontFullName, kFontUnicodePlatform, any, any},  // DejaVu has none
      {kFontFullName, kFontMacintoshPlatform, kFontRomanScript, kFontFrenchLanguage},  // none
      {kFontLastReservedName, any, any, any},                                          // none
  };
  for (const std::string& path : {kDejaVuSans, kFreeSerif}) {
    const ATSFontRef font = systemFont(path);
    const FreeTypeFace face(path);  // owns the names' bytes
    const std::vector<FT_SfntName> names = freeTypeNames(face);
    for (const FindNameCase& c : cases) {
      SCOPED_TRACE(path + " " + std::to_string(c.code) + "/" + std::to_string(c.platform) + "/" +
                   std::to_string(c.script) + "/" + std::to_string(c.language));
      ByteCount length = 0;
      // Starting from 99 keeps an index that was never written from passing as record 0, which the
      // query of four wildcards expects.
      ItemCount index = 99;
      // The first of two calls has no buffer and a capacity of 0: it only asks for the record's
      // length and index. The second fills a string of exactly that length.
      const OSStatus status = ATSUFindFontName(font, c.code, c.platform, c.script, c.language, 0,
                                               nullptr, &length, &index);
      const std::optional<size_t> expected = firstMatch(names, c);
      // Without a matching record there is no index to compare or to look up in names, so the
      // error is the whole check for this case.
      if (!expected) {
        EXPECT_EQ(status, kATSUNoFontNameErr);
        continue;
      }
      ASSERT_EQ(status, noErr);
      EXPECT_EQ(index, *expected);
      std::string bytes(length, '\0');
      ASSERT_EQ(ATSUFindFontName(font, c.code, c.platform, c.script, c.language, length,
                                 bytes.data(), &length, nullptr),
                noErr);
      EXPECT_EQ(bytes, bytesOf(names[*expected]));
    }
  }
  // The font does have a full name, but the call offers no place for the bytes, the length or the
  // index, and is refused for that.
  EXPECT_EQ(ATSUFindFontName(systemFont(kDejaVuSans), kFontFullName, any, any, any, 0, nullptr,
                             nullptr, nullptr),
            paramErr);
}

TEST_F(NameRecords, FindFontFromNameComparesBytesUnderTheCodes) {
  constexpr uint32_t any = 0xFFFFFFFFu;
  const ATSFontRef bold = systemFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  // One name in two encodings, 16 bytes in MacRoman and 32 in UTF-16BE. The search doesn't convert
  // between them, so each spelling matches only records stored that way.
  const std::string macRoman = "DejaVu Sans Bold";
  const std::string utf16 = utf16BE(u"DejaVu Sans Bold");
  // There is no language field because every call below leaves the language open. The last two
  // rows show that a trailing space spoils the match, and that empty text finds nothing even when
  // all the codes are wildcards.
  struct Case {
    std::string bytes;
    FontNameCode code;
    FontPlatformCode platform;
    FontScriptCode script;
    ATSUFontID expected;
  } cases[] = {
      {macRoman, kFontFullName, kFontMacintoshPlatform, kFontRomanScript, bold},
      {macRoman, kFontFullName, any, any, bold},
      {utf16, kFontFullName, kFontMicrosoftPlatform, any, bold},
      {utf16, any, any, any, bold},
      {macRoman, kFontFullName, kFontMicrosoftPlatform, any, kATSUInvalidFontID},  // wrong bytes
      {utf16, kFontFamilyName, any, any, kATSUInvalidFontID},                      // wrong code
      {"DejaVu Sans Bold ", kFontFullName, any, any, kATSUInvalidFontID},
      {"", any, any, any, kATSUInvalidFontID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The odd starting value shows that a failed search also writes the id, setting it to
    // kATSUInvalidFontID instead of leaving it alone.
    ATSUFontID id = 12345;
    const OSStatus status = ATSUFindFontFromName(c.bytes.data(), c.bytes.size(), c.code, c.platform,
                                                 c.script, any, &id);
    // The expected status follows from the expected id. Both constants are turned into OSStatus so
    // that the conditional has a single type.
    EXPECT_EQ(status,
              c.expected != kATSUInvalidFontID ? OSStatus{noErr} : OSStatus{kATSUInvalidFontErr});
    EXPECT_EQ(id, c.expected);
  }
  // Every FreeSerif face has this family record; the first font gets it.
  ATSUFontID id = 0;
  // The 9 counts the letters of FreeSerif without the literal's terminator, which would otherwise
  // take part in the comparison.
  ASSERT_EQ(
      ATSUFindFontFromName("FreeSerif", 9, kFontFamilyName, kFontMacintoshPlatform, any, any, &id),
      noErr);
  EXPECT_EQ(id, systemFont(kFreeSerif));
  EXPECT_EQ(ATSUFindFontFromName("FreeSerif", 9, kFontFamilyName, any, any, any, nullptr),
            paramErr);
}

// The first font of a font image activated from memory; 0 when it is refused.
ATSFontRef activateImage(const std::string& font, ATSFontContainerRef* container) {
  // The const_cast only satisfies the parameter type. Some callers pass a temporary image that is
  // destroyed right after the call, so their tests depend on the active font not needing the
  // caller's bytes any longer.
  if (ATSFontActivateFromMemory(const_cast<char*>(font.data()), font.size(), kATSFontContextLocal,
                                kATSFontFormatUnspecified, nullptr, kATSOptionFlagsDefault,
                                container) != noErr) {
    return 0;
  }
  // The container now holds the activation, and the caller has to deactivate it when done with the
  // font.
  return firstFontOf(*container);
}

// The name table of the font claims 800 records, and its directory entry runs
// to the end of the data, over the tables after it: only the records that lie
// in the table itself are read.
std::string withGrownNameTable(std::string font) {
  // The table count is a big-endian 16-bit number at byte 4. The casts to uint8_t matter because a
  // plain char may be signed, and a byte from 0x80 up would then spill ones into the higher bits.
  const uint16_t tables =
      static_cast<uint16_t>(static_cast<uint8_t>(font[4]) << 8 | static_cast<uint8_t>(font[5]));
  // Directory entries of 16 bytes follow the 12-byte header, so with 19 tables they start at 12,
  // 28 and so on up to 300. In each, the tag is at 0, the offset at 8 and the length at 12.
  for (size_t entry = 12; entry < 12 + 16u * tables; entry += 16) {
    if (font.compare(entry, 4, "name") != 0) continue;
    const uint32_t offset =
        static_cast<uint8_t>(font[entry + 8]) << 24 | static_cast<uint8_t>(font[entry + 9]) << 16 |
        static_cast<uint8_t>(font[entry + 10]) << 8 | static_cast<uint8_t>(font[entry + 11]);
    std::string length;
    // The new length reaches from the table's start to the end of the file: a table at 1000 in a
    // file of 5000 bytes would claim 4000.
    putU32(length, static_cast<uint32_t>(font.size() - offset));
    font.replace(entry + 12, 4, length);
    std::string count;
    putU16(count, 800);
    // The record count sits 2 bytes into the table. Three records end at 6 + 3 * 12 = 42 bytes,
    // but 800 would need 9606. Overwriting in place moves nothing, so the offsets of the other
    // tables stay valid.
    font.replace(offset + 2, 2, count);
  }
  return font;
}

TEST_F(NameRecords, OfADamagedTableOnlyThoseWithinItAreRead) {
  const std::string names = nameTable({{3, 1, 0x409, 1, utf16BE(u"Grown")},
                                       {3, 1, 0x409, 2, utf16BE(u"Book")},
                                       {3, 1, 0x409, 4, utf16BE(u"Grown Book")}});
  // The table has to be replaced first: the growing step patches the name table it finds in the
  // finished file.
  const std::string font = withGrownNameTable(withTables(readFile(kDejaVuSans), {{"name", names}}));
  ATSFontContainerRef container = 0;
  const ATSFontRef ref = activateImage(font, &container);
  ASSERT_NE(ref, 0u);
  ItemCount count = 0;
  ASSERT_EQ(ATSUCountFontNames(ref, &count), noErr);
  // The count is of the records really present, not the 800 the header claims.
  EXPECT_EQ(count, 3u);
  CFStringRef name = nullptr;
  ASSERT_EQ(ATSFontGetName(ref, 0, &name), noErr);
  EXPECT_EQ(utf8(CFText(name).get()), "Grown Book");
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

// An activated font is found by its records, the system's first where both
// have the bytes, until it is deactivated.
TEST_F(NameRecords, ActivatedFontsAreFoundByTheirRecordsWhileActive) {
  // The status is dropped because a failure shows in the id. Only Microsoft records are searched,
  // which is why callers pass UTF-16BE bytes.
  const auto find = [](const std::string& bytes, FontNameCode code) {
    ATSUFontID id = 0;
    ATSUFindFontFromName(bytes.data(), bytes.size(), code, kFontMicrosoftPlatform,
                         kFontNoScriptCode, kFontNoLanguageCode, &id);
    return id;
  };
  const std::string unique = utf16BE(u"Activated Only");
  const std::string shared = utf16BE(u"DejaVu Sans");
  // Looked up before the activation, so the later comparisons can tell the installed font from the
  // activated one that shares its family name.
  const ATSUFontID system = find(shared, kFontFamilyName);
  ASSERT_NE(system, kATSUInvalidFontID);
  const std::string names = nameTable({{3, 1, 0x409, 1, shared}, {3, 1, 0x409, 4, unique}});
  ATSFontContainerRef container = 0;
  const ATSFontRef ref =
      activateImage(withTables(readFile(kDejaVuSans), {{"name", names}}), &container);
  ASSERT_NE(ref, 0u);
  // The id from the ATSUI search is compared directly with the ATSFontRef from the activation:
  // both stand for the font by the same number.
  EXPECT_EQ(find(unique, kFontFullName), ref);
  EXPECT_EQ(find(shared, kFontFamilyName), system);
  ASSERT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
  EXPECT_EQ(find(unique, kFontFullName), kATSUInvalidFontID);
  EXPECT_EQ(find(shared, kFontFamilyName), system);
}

// A record whose text has no bytes is one of the table's records like any
// other: counted, offered by index and found by its codes, with length 0.
TEST_F(NameRecords, EmptyRecordsAreOffered) {
  // The checks below depend on this order: index 1 is the empty Windows style name and index 2 the
  // empty Macintosh record with code 3.
  const std::string names = nameTable({{3, 1, 0x409, 1, utf16BE(u"Empty Names")},
                                       {3, 1, 0x409, 2, ""},
                                       {1, 0, 0, 3, ""},
                                       {3, 1, 0x409, 4, utf16BE(u"Empty Names Book")}});
  ATSFontContainerRef container = 0;
  const ATSFontRef ref =
      activateImage(withTables(readFile(kDejaVuSans), {{"name", names}}), &container);
  ASSERT_NE(ref, 0u);
  ItemCount count = 0;
  ASSERT_EQ(ATSUCountFontNames(ref, &count), noErr);
  EXPECT_EQ(count, 4u);
  // A length of 0 is the expected result, so the variable starts at 99 to prove that the call
  // wrote it.
  ByteCount length = 99;
  FontNameCode code = 0;
  FontPlatformCode platform = 0;
  ASSERT_EQ(ATSUGetIndFontName(ref, 2, 0, nullptr, &length, &code, &platform, nullptr, nullptr),
            noErr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(code, 3u);
  EXPECT_EQ(platform, kFontMacintoshPlatform);
  ItemCount index = 99;
  length = 99;
  ASSERT_EQ(ATSUFindFontName(ref, kFontStyleName, kFontMicrosoftPlatform, 0xFFFFFFFFu, 0x409, 0,
                             nullptr, &length, &index),
            noErr);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(length, 0u);
  // The names read from the records pass over the empty ones.
  CFStringRef name = nullptr;
  ASSERT_EQ(ATSFontGetName(ref, 0, &name), noErr);
  EXPECT_EQ(utf8(CFText(name).get()), "Empty Names Book");
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

// Text with a surrogate that lacks its partner reads with U+FFFD in its
// place; a pair stays a pair.
TEST_F(NameRecords, UnpairedSurrogatesReadAsReplacementCharacters) {
  const struct {
    std::u16string stored;
    std::string read;
  } cases[] = {
      {u"Lone \xD800 High", "Lone \uFFFD High"},
      {u"Lone \xDC00 Low", "Lone \uFFFD Low"},
      {u"Ends \xDBFF", "Ends \uFFFD"},
      {u"Pair \U0001D400", "Pair \U0001D400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    // Only the full name carries the case's text. The family name stays well formed, so the result
    // of ATSFontGetName can come only from the record under test.
    const std::string font = withTables(
        readFile(kDejaVuSans), {{"name", nameTable({{3, 1, 0x409, 1, utf16BE(u"Surrogates")},
                                                    {3, 1, 0x409, 4, utf16BE(c.stored)}})}});
    ATSFontContainerRef container = 0;
    const ATSFontRef ref = activateImage(font, &container);
    ASSERT_NE(ref, 0u);
    CFStringRef name = nullptr;
    ASSERT_EQ(ATSFontGetName(ref, 0, &name), noErr);
    EXPECT_EQ(utf8(CFText(name).get()), c.read);
    EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
  }
}

// A face whose only names are Windows records, without a PostScript name,
// with a family name that MacRoman cannot spell and one private to the system.
class FaceWithFewNames : public CatalogueTest {
 protected:
  // Uses EXPECT_EQ because the fatal ASSERT macros need a function returning void. After a failure
  // the container returned is still 0, and after a success the test must deactivate it.
  ATSFontContainerRef activate(const std::u16string& family) {
    const std::string font =
        withTables(readFile(kDejaVuSans),
                   {{"name", nameTable({{3, 1, 0x409, 1, utf16BE(family)},
                                        {3, 1, 0x409, 2, utf16BE(u"Bold Italic")},
                                        {3, 1, 0x409, 4, utf16BE(family + u" Bold Italic")}})}});
    ATSFontContainerRef container = 0;
    EXPECT_EQ(ATSFontActivateFromMemory(const_cast<char*>(font.data()), font.size(),
                                        kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                        kATSOptionFlagsDefault, &container),
              noErr);
    return container;
  }
};

TEST_F(FaceWithFewNames, ComposesAPostScriptNameOnlyWhenAsked) {
  const ATSFontContainerRef container = activate(u"Few Names");
  const ATSFontRef font = ATSFontFindFromName(CFText("Few Names Bold Italic").get(), 0);
  ASSERT_NE(font, 0u);
  CFStringRef name = nullptr;
  // The face was just found by its full name, yet by default the call fails instead of making up a
  // PostScript name.
  EXPECT_EQ(ATSFontGetPostScriptName(font, kATSOptionFlagsDefault, &name),
            kATSInvalidFontTableAccess);
  // The composed name joins family and style with a hyphen and drops the spaces: Few Names and
  // Bold Italic become FewNames-BoldItalic.
  ASSERT_EQ(ATSFontGetPostScriptName(font, kATSOptionFlagsComposeFontPostScriptName, &name), noErr);
  EXPECT_EQ(utf8(CFText(name).get()), "FewNames-BoldItalic");
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

TEST_F(FaceWithFewNames, SpellsTheQuickDrawNameInMacRoman) {
  const ATSFontContainerRef container = activate(u"Few \u00E9\u6F22 Names");
  // The same family name in UTF-8: C3 A9 is U+00E9 and E6 BC A2 is U+6F22.
  const ATSFontFamilyRef family =
      ATSFontFamilyFindFromName(CFText("Few \xC3\xA9\xE6\xBC\xA2 Names").get(), 0);
  ASSERT_NE(family, 0u);
  // A Pascal string: byte 0 holds the length, 12 for this name, and the text starts at byte 1
  // without a terminator.
  Str255 quickDrawName;
  ASSERT_EQ(ATSFontFamilyGetQuickDrawName(family, quickDrawName), noErr);
  // U+00E9 is 0x8E in MacRoman; the ideograph has no MacRoman form.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(quickDrawName + 1), quickDrawName[0]),
            "Few \x8E? Names");
  EXPECT_EQ(ATSFontFamilyGetEncoding(family), kTextEncodingMacRoman);
  // The lookup takes the lossy spelling back to the family, with the '?' standing where the
  // ideograph was.
  EXPECT_EQ(ATSFontFamilyFindFromQuickDrawName(quickDrawName), family);
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

TEST_F(FaceWithFewNames, PrivateNamesAreHiddenFromATSUIOnly) {
  ItemCount before = 0;
  ASSERT_EQ(ATSUFontCount(&before), noErr);
  // Both counts are taken before the activation, so the test doesn't depend on how many fonts are
  // installed.
  const size_t fontsBefore = allFonts().size();
  const ATSFontContainerRef container = activate(u".Private");
  ItemCount after = 0;
  ASSERT_EQ(ATSUFontCount(&after), noErr);
  // The leading dot makes the name private: ATSUI's count stays as it was, while the list from
  // allFonts grows by exactly one.
  EXPECT_EQ(after, before);
  EXPECT_EQ(allFonts().size(), fontsBefore + 1);
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

}  // namespace
}  // namespace ats_test
