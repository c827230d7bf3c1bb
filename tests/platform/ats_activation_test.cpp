// Activation from files, folders and memory, with generations and
// notifications; deactivation, after which the fonts' references fail.
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <ApplicationServices/Fonts.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ats_test_support.h"

#include FT_TRUETYPE_TABLES_H

namespace ats_test {
namespace {

namespace fs = std::filesystem;

using Activation = CatalogueTest;

// Activates fonts from files, folders and byte strings, and checks what the catalogue gains, which
// generation it reports, which notifications arrive, and that deactivation takes it all back.
// activateFile and activateBytes fill in the context and format and hand back the container, which
// is the handle for deactivation. newestFonts finds the new fonts by the current generation, so it
// has to run before another change moves the generation on. A NotificationLog is made before the
// changes it is to count.
constexpr FourCharCode kHeadTag = 0x68656164;  // 'head'

// Filled also for a file that does not exist (in a folder that does).
FSSpec specOf(const std::string& path) {
  FSSpec spec{};
  // The status is dropped on purpose: for a missing file the activation that uses the spec is the
  // call that has to report fnfErr.
  FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(path.c_str()), &spec, nullptr);
  return spec;
}

OSStatus activateFile(const std::string& path, ATSOptionFlags options,
                      ATSFontContainerRef* container) {
  const FSSpec spec = specOf(path);
  return ATSFontActivateFromFileSpecification(
      &spec, kATSFontContextLocal, kATSFontFormatUnspecified, nullptr, options, container);
}

OSStatus activateBytes(const std::string& bytes, ATSOptionFlags options,
                       ATSFontContainerRef* container) {
  // An empty string goes in as a null pointer with length 0, which is the "no data" case expected
  // to give paramErr. The cast is there because the call takes a pointer to non-const data.
  return ATSFontActivateFromMemory(bytes.empty() ? nullptr : const_cast<char*>(bytes.data()),
                                   bytes.size(), kATSFontContextLocal, kATSFontFormatUnspecified,
                                   nullptr, options, container);
}

// The fonts that entered the catalogue at the current generation.
std::vector<ATSFontRef> newestFonts() {
  ATSFontFilter filter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorGeneration, {}};
  // The selector above says which member of the union is read, so the generation must be stored in
  // generationFilter.
  filter.filter.generationFilter = ATSGetGeneration();
  ATSFontIterator iterator = nullptr;
  std::vector<ATSFontRef> fonts;
  if (ATSFontIteratorCreate(kATSFontContextLocal, &filter, nullptr, kATSOptionFlagsRestrictedScope,
                            &iterator) != noErr) {
    // A failed start gives an empty list, which the callers' checks on size or at(0) then report.
    return fonts;
  }
  for (ATSFontRef font; ATSFontIteratorNext(iterator, &font) == noErr;) fonts.push_back(font);
  ATSFontIteratorRelease(&iterator);
  return fonts;
}

// Notifications arrive in order: when one posted now arrives first, none
// came before it.
void expectNoNotificationSoFar(NotificationLog& log) {
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  // Needs a log that has counted nothing yet: the one notification it waits for has to be the one
  // just posted.
  ASSERT_TRUE(log.waitFor(1));
  EXPECT_EQ(log.count(), 1);
}

TEST_F(Activation, OfAFileAddsItsFacesThenDeactivationRemovesThem) {
  NotificationLog log;
  ItemCount atsuiBefore = 0;
  // A count taken before activation, since the machine's own fonts are included in it.
  ATSUFontCount(&atsuiBefore);
  const ATSGeneration before = ATSGetGeneration();

  ATSFontContainerRef container = 0;
  ASSERT_EQ(activateFile(kFreeSerif, kATSOptionFlagsDefault, &container), noErr);
  ASSERT_NE(container, 0u);
  const ATSGeneration activated = ATSGetGeneration();
  EXPECT_GT(activated, before);
  EXPECT_TRUE(log.waitFor(1));
  const std::vector<ATSFontRef> fonts = newestFonts();
  ASSERT_EQ(fonts.size(), 1u);
  const ATSFontRef font = fonts[0];
  // The same file is already in the catalogue as a system font, yet activating it gives a
  // reference of its own.
  EXPECT_NE(font, systemFont(kFreeSerif));
  EXPECT_EQ(fontPath(font), kFreeSerif);
  EXPECT_EQ(fontName(font), "FreeSerif");
  EXPECT_EQ(ATSFontGetGeneration(font), activated);
  ATSFontContainerRef owner = 0;
  EXPECT_EQ(ATSFontGetContainer(font, 0, &owner), noErr);
  EXPECT_EQ(owner, container);
  const ATSFontFamilyRef family = ATSFontFamilyFindFromName(CFText("FreeSerif").get(), 0);
  // The family is found by name and takes on the generation of the face that joined it.
  EXPECT_EQ(ATSFontFamilyGetGeneration(family), activated);
  ItemCount atsuiDuring = 0;
  ATSUFontCount(&atsuiDuring);
  EXPECT_EQ(atsuiDuring, atsuiBefore + 1);

  ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
  EXPECT_GT(ATSGetGeneration(), activated);
  // The log keeps its total: one notification for the activation and one for the deactivation make
  // two.
  EXPECT_TRUE(log.waitFor(2));
  CFStringRef name = nullptr;
  EXPECT_EQ(ATSFontGetName(font, 0, &name), kATSInvalidFontAccess);
  EXPECT_EQ(ATSFontGetGeneration(font), kATSGenerationUnspecified);
  EXPECT_EQ(FMGetATSFontRefFromFont(font), kATSFontRefUnspecified);
  EXPECT_EQ(ATSFontGetContainer(font, 0, &owner), kATSInvalidFontAccess);
  // A container can be deactivated once; after that its reference is refused like an unknown one.
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault),
            kATSInvalidFontContainerAccess);
  // The family keeps the system's faces, and records the change.
  EXPECT_EQ(ATSFontFamilyFindFromName(CFText("FreeSerif").get(), 0), family);
  EXPECT_GT(ATSFontFamilyGetGeneration(family), activated);
  ItemCount atsuiAfter = 0;
  ATSUFontCount(&atsuiAfter);
  EXPECT_EQ(atsuiAfter, atsuiBefore);
}

TEST_F(Activation, FromMemoryKeepsItsOwnCopyAndHasNoFile) {
  auto* bytes = new std::string(readFile(kDejaVuSans));
  ATSFontContainerRef container = 0;
  ASSERT_EQ(activateBytes(*bytes, kATSOptionFlagsDefault, &container), noErr);
  const ATSFontRef font = newestFonts().at(0);
  // The buffer is zeroed before it is freed. A catalogue that still pointed to it would then read
  // zeros, even if the freed memory happened to stay intact.
  std::fill(bytes->begin(), bytes->end(), '\0');
  delete bytes;

  EXPECT_EQ(fontName(font), "DejaVu Sans");
  ByteCount size = 0;
  // A null buffer asks for the length alone.
  ASSERT_EQ(ATSFontGetTable(font, kHeadTag, 0, 0, nullptr, &size), noErr);
  EXPECT_EQ(size, 54u);
  std::string head(size, '\0');
  // Reads 4 bytes from offset 12 of the table; size then tells how many were copied, no longer the
  // table's length.
  ASSERT_EQ(ATSFontGetTable(font, kHeadTag, 12, 4, head.data(), &size), noErr);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(head.substr(0, 4), "\x5F\x0F\x3C\xF5");  // the head table's magic number
  FSSpec spec;
  EXPECT_EQ(ATSFontGetFileSpecification(font, &spec), fnfErr);
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
}

// The table of the font with the bytes [from, to) overwritten as damage
// does, with 0xAB.
std::string damagedTable(const std::string& font, const char* tag, size_t from, size_t to) {
  FreeTypeFace face = FreeTypeFace::fromBytes(font);
  FT_ULong length = 0;
  const FT_ULong name = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
  // The first load, without a buffer, only gives the length; the second fills a string of that
  // size.
  EXPECT_EQ(FT_Load_Sfnt_Table(face.get(), name, 0, nullptr, &length), 0);
  std::string table(length, '\0');
  FT_Load_Sfnt_Table(face.get(), name, 0, reinterpret_cast<FT_Byte*>(table.data()), &length);
  // Stops at the end of the table if the range runs past it. An empty range, such as 0 to 0,
  // returns the table unchanged, which the shortened hmtx case relies on.
  for (size_t at = from; at < to && at < table.size(); ++at) table[at] = '\xAB';
  return table;
}

// Data FreeType cannot read, and fonts whose tables do not read as what they
// are (FreeType would open them and give their glyphs advances of garbage).
TEST_F(Activation, OfDataFreeTypeCannotReadAddsNothing) {
  const std::string font = readFile(kDejaVuSans);
  const auto damaged = [&](const char* tag, size_t from, size_t to) {
    return withTables(font, {{tag, damagedTable(font, tag, from, to)}});
  };
  // Each case damages one thing in a font that otherwise reads well. Two bytes of 0xAB make 43947:
  // as units per em that is above the format's limit of 16384, and as the number of metrics in
  // hhea it is more than the font has glyphs. The shortened hmtx keeps 400 bytes, room for only
  // 100 metrics of 4 bytes each.
  const struct {
    const char* what;
    std::string bytes;
    OSStatus status;
  } cases[] = {
      {"garbage", std::string(4096, 'x'), kATSInvalidFontContainerAccess},
      {"a truncated font", font.substr(0, 100), kATSInvalidFontContainerAccess},
      {"no data", std::string(), paramErr},
      {"a maxp overwritten", damaged("maxp", 0, 32), kATSInvalidFontContainerAccess},
      {"a head without its magic number", damaged("head", 12, 16), kATSInvalidFontContainerAccess},
      {"an em of 0xABAB units", damaged("head", 18, 20), kATSInvalidFontContainerAccess},
      {"more metrics in hhea than glyphs", damaged("hhea", 34, 36), kATSInvalidFontContainerAccess},
      {"an hmtx cut short",
       withTables(font, {{"hmtx", damagedTable(font, "hmtx", 0, 0).substr(0, 400)}}),
       kATSInvalidFontContainerAccess},
  };
  NotificationLog log;
  const ATSGeneration before = ATSGetGeneration();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a number other than 0, so that the 0 found afterwards must have been written by
    // the failing call.
    ATSFontContainerRef container = 12345;
    EXPECT_EQ(activateBytes(c.bytes, kATSOptionFlagsDefault, &container), c.status);
    EXPECT_EQ(container, 0u);
  }
  ATSFontContainerRef container = 0;
  // A missing file and a file that is no font give different errors.
  EXPECT_EQ(activateFile("/usr/share/fonts/no-such-font.ttf", 0, &container), fnfErr);
  EXPECT_EQ(activateFile("/etc/passwd", 0, &container), kATSInvalidFontContainerAccess);
  EXPECT_EQ(ATSGetGeneration(), before);
  expectNoNotificationSoFar(log);
}

TEST_F(Activation, RefusesBadArguments) {
  const std::string font = readFile(kDejaVuSans);
  char* data = const_cast<char*>(font.data());
  ATSFontContainerRef container = 0;
  int reserved = 0;
  // Each of these calls spoils one argument and keeps the others good, so paramErr can only come
  // from that one: the context, the format, the reserved pointer, the container pointer, then the
  // file specification.
  EXPECT_EQ(ATSFontActivateFromMemory(data, font.size(), 3, 0, nullptr, 0, &container), paramErr);
  EXPECT_EQ(ATSFontActivateFromMemory(data, font.size(), 2, 1, nullptr, 0, &container), paramErr);
  EXPECT_EQ(ATSFontActivateFromMemory(data, font.size(), 2, 0, &reserved, 0, &container), paramErr);
  EXPECT_EQ(ATSFontActivateFromMemory(data, font.size(), 2, 0, nullptr, 0, nullptr), paramErr);
  EXPECT_EQ(ATSFontActivateFromFileSpecification(nullptr, 2, 0, nullptr, 0, &container), paramErr);
  EXPECT_EQ(ATSFontDeactivate(0, nullptr, 0), kATSInvalidFontContainerAccess);
  EXPECT_EQ(ATSFontDeactivate(0x40000000u + 1000000u, nullptr, 0), kATSInvalidFontContainerAccess);
  // The system's fonts belong to fontconfig's configuration.
  ATSFontContainerRef system = 0;
  ASSERT_EQ(ATSFontGetContainer(systemFont(kDejaVuSans), 0, &system), noErr);
  EXPECT_EQ(ATSFontDeactivate(system, nullptr, 0), kATSInvalidFontContainerAccess);
  // The refused call must leave the system font in the catalogue.
  EXPECT_NE(systemFont(kDejaVuSans), 0u);

  // The bytes passed below are a good font, so the memFullErr can only be the status forced here.
  // A failed activation must leave the generation as it was.
  PlatformForceStatus("ATSFontActivateFromMemory", 1, memFullErr);
  const ATSGeneration before = ATSGetGeneration();
  EXPECT_EQ(activateBytes(font, 0, &container), memFullErr);
  EXPECT_EQ(ATSGetGeneration(), before);
}

TEST_F(Activation, CanBeKeptQuiet) {
  NotificationLog log;
  ATSFontContainerRef container = 0;
  ASSERT_EQ(activateBytes(readFile(kDejaVuSans), kATSOptionFlagsDoNotNotify, &container), noErr);
  // Both steps carry the flag; a notification from either would arrive ahead of the one posted by
  // the check below.
  ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDoNotNotify), noErr);
  expectNoNotificationSoFar(log);
}

TEST_F(Activation, OfAFolderTakesItsFontFilesAndSubfoldersWhenAsked) {
  // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
  char pattern[] = "/tmp/ats-folder-XXXXXX";
  const fs::path folder = mkdtemp(pattern);
  fs::create_directory(folder / "more");
  fs::copy_file(kDejaVuSans, folder / "a.ttf");
  fs::copy_file(kFreeSerif, folder / "b.otf");
  fs::copy_file(kFreeSerif, folder / ".hidden.otf");
  fs::copy_file(kDejaVuSans, folder / "more" / "c.ttf");
  std::ofstream(folder / "notes.txt") << "not a font";

  // By default a.ttf and b.otf count, which makes 2; with subfolders more/c.ttf makes 3. The
  // hidden font and the text file count in neither case.
  const std::pair<ATSOptionFlags, size_t> cases[] = {{kATSOptionFlagsDefault, 2},
                                                     {kATSOptionFlagsProcessSubdirectories, 3}};
  for (const auto& [options, expected] : cases) {
    ATSFontContainerRef container = 0;
    ASSERT_EQ(activateFile(folder, options, &container), noErr);
    // newestFonts looks at one generation, so all the fonts of the folder must have entered the
    // catalogue together.
    EXPECT_EQ(newestFonts().size(), expected);
    // One container stands for the whole folder, so a single call takes its fonts out before the
    // next round.
    EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ats_test
