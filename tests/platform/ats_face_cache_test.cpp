// The catalogue started from the face cache answers exactly as the one that
// read every font file: the same fonts in the same order under the same
// numbers, the same names, records, metrics, styles and families, the same
// font for every lookup by name. Each catalogue is a child process of its
// own, with the cache folder (XDG_CACHE_HOME) in a temporary directory.
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <ApplicationServices/Fonts.h>
#include <CoreFoundation/CoreFoundation.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ats_test_support.h"
#include "temp_directory.h"

namespace {

using namespace ats_test;

// Writes all that a font catalogue answers as text, so that two catalogues can be compared as
// strings. answersOfProcess forks a child, which sets the environment before its first catalogue
// call, builds a catalogue from the given fonts and cache folder, and leaves the text in a file
// for the parent. The first run in a test fills the cache; later runs follow with the cache, a
// font or the folder changed. The parent must not ask the catalogue anything itself, or its
// children would inherit one already started.
std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // The bytes are taken as unsigned because a negative char would give a negative index: 0xF5 must
  // split into 15 and 5, "f5".
  for (unsigned char byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// Gives the metrics bit for bit, so a difference too small to show in printed decimals still
// counts.
std::string bitsOf(const ATSFontMetrics& metrics) {
  std::string bytes(sizeof metrics, '\0');
  std::memcpy(bytes.data(), &metrics, sizeof metrics);
  return hex(bytes);
}

// One name record of a font: its codes, and its bytes in whatever encoding the platform code
// implies.
struct Record {
  FontNameCode name;
  FontPlatformCode platform;
  FontScriptCode script;
  FontLanguageCode language;
  std::string bytes;
};

std::vector<Record> recordsOf(ATSFontRef font) {
  std::vector<Record> records;
  ItemCount count = 0;
  if (ATSUCountFontNames(font, &count) != noErr) return records;
  for (ItemCount i = 0; i < count; ++i) {
    Record record{};
    ByteCount length = 0;
    // The first call has no buffer and gives the length and the four codes; the second, with the
    // buffer sized, needs only the bytes.
    if (ATSUGetIndFontName(font, i, 0, nullptr, &length, &record.name, &record.platform,
                           &record.script, &record.language) != noErr) {
      continue;
    }
    record.bytes.resize(length);
    ATSUGetIndFontName(font, i, length, record.bytes.data(), &length, nullptr, nullptr, nullptr,
                       nullptr);
    records.push_back(std::move(record));
  }
  return records;
}

// The record's text as a CFString for the catalogue's lookups by name.
std::optional<std::string> textOf(const Record& record) {
  // Only these two platforms' names are read as UTF-16, big-endian. Other records give no text,
  // and fontAnswers leaves out their lookups by CFString.
  if (record.platform != kFontUnicodePlatform && record.platform != kFontMicrosoftPlatform) {
    return std::nullopt;
  }
  CFStringRef text = CFStringCreateWithBytes(
      nullptr, reinterpret_cast<const UInt8*>(record.bytes.data()),
      static_cast<CFIndex>(record.bytes.size()), kCFStringEncodingUTF16BE, false);
  if (text == nullptr) return std::nullopt;
  std::string converted = utf8(text);
  // The string was created here, so it is released here, once its text has been copied.
  CFRelease(text);
  return converted;
}

std::string fontAnswers(ATSFontRef font) {
  std::ostringstream out;
  ATSFontContainerRef container = 0;
  ATSFontGetContainer(font, 0, &container);
  // Zeroed first, so a call that fails leaves the same bytes in each run and not leftovers from
  // the stack.
  ATSFontMetrics horizontal{}, vertical{};
  ATSFontGetHorizontalMetrics(font, 0, &horizontal);
  ATSFontGetVerticalMetrics(font, 0, &vertical);
  CFStringRef composed = nullptr;
  ATSFontGetPostScriptName(font, kATSOptionFlagsComposeFontPostScriptName, &composed);
  out << "font " << font << " in " << container << " gen " << ATSFontGetGeneration(font) << " '"
      << fontName(font) << "' ps '" << postScriptName(font) << "' composed '" << utf8(composed)
      << "' file " << fontPath(font) << " h " << bitsOf(horizontal) << " v " << bitsOf(vertical)
      << '\n';
  // Released only after the line above has used it; CFRelease must not be given null.
  if (composed != nullptr) CFRelease(composed);
  for (const Record& record : recordsOf(font)) {
    // Looks up the same bytes twice, once with the record's own codes and once with the codes left
    // open. Both start at 0, so a lookup that finds nothing prints the same in each run.
    ATSUFontID exact = 0, anyCodes = 0;
    ATSUFindFontFromName(record.bytes.data(), record.bytes.size(), record.name, record.platform,
                         record.script, record.language, &exact);
    ATSUFindFontFromName(record.bytes.data(), record.bytes.size(), record.name, kFontNoPlatformCode,
                         kFontNoScriptCode, kFontNoLanguageCode, &anyCodes);
    out << "  name " << record.name << '/' << record.platform << '/' << record.script << '/'
        << record.language << ' ' << hex(record.bytes) << " -> " << exact << ' ' << anyCodes;
    if (const std::optional<std::string> text = textOf(record)) {
      const CFText name(*text);
      out << " named " << ATSFontFindFromName(name.get(), 0) << " ps "
          << ATSFontFindFromPostScriptName(name.get(), 0) << " family "
          << ATSFontFamilyFindFromName(name.get(), 0);
    }
    out << '\n';
  }
  return out.str();
}

std::string familyAnswers(ATSFontFamilyRef family) {
  std::ostringstream out;
  // A Pascal string: byte 0 is the length and the text starts at byte 1. Zeroed, it reads as an
  // empty name if the call fails.
  Str255 quickDraw{};
  ATSFontFamilyGetQuickDrawName(family, quickDraw);
  out << "family " << family << " '" << familyName(family) << "' gen "
      << ATSFontFamilyGetGeneration(family) << " encoding " << ATSFontFamilyGetEncoding(family)
      << " quickdraw "
      << hex(std::string(reinterpret_cast<const char*>(quickDraw + 1), quickDraw[0])) << " found "
      << ATSFontFamilyFindFromQuickDrawName(quickDraw) << " styles";
  const FMFontFamily number = FMGetFontFamilyFromATSFontFamilyRef(family);
  // Tries all 128 combinations of the seven low style bits and prints the ones that lead to a
  // font, with the style that font has by itself.
  for (FMFontStyle style = 0; style < 0x80; ++style) {
    FMFont font = 0;
    FMFontStyle intrinsic = 0;
    if (FMGetFontFromFontFamilyInstance(number, style, &font, &intrinsic) == noErr) {
      out << ' ' << font << ':' << intrinsic;
    }
  }
  out << '\n';
  return out.str();
}

// Every answer of the catalogue, as text.
std::string catalogueAnswers() {
  std::string answers;
  // The lists are not sorted, so a catalogue with the same fonts in another order gives a
  // different text.
  for (ATSFontRef font : allFonts()) answers += fontAnswers(font);
  for (ATSFontFamilyRef family : allFamilies()) answers += familyAnswers(family);
  ItemCount count = 0;
  ATSUFontCount(&count);
  std::vector<ATSUFontID> ids(count);
  ATSUGetFontIDs(ids.data(), count, &count);
  answers += "atsui";
  for (ATSUFontID id : ids) answers += ' ' + std::to_string(id);
  return answers + '\n';
}

// The answers of a fresh process with these fonts (the machine's when conf is
// empty) and this cache folder.
std::string answersOfProcess(const std::string& conf, const std::string& cacheHome,
                             const std::string& output) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    if (conf.empty()) {
      unsetenv("FONTCONFIG_FILE");
    } else {
      setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement. That
    // has to come before _exit, which runs no destructors and also keeps the child from going on
    // with the parent's tests.
    std::ofstream(output, std::ios::binary) << catalogueAnswers();
    _exit(0);
  }
  int status = 0;
  // Waiting comes before reading, so the file is complete. A child that was killed by a signal
  // fails the check as well as one with a bad exit code.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return readFile(output);
}

// Returns the first file with the extension .cache, or an empty string if there is none. The
// fontservices folder itself must exist, or the iterator throws.
std::string cachePathIn(const std::string& cacheHome) {
  for (const auto& entry : std::filesystem::directory_iterator(cacheHome + "/fontservices")) {
    if (entry.path().extension() == ".cache") return entry.path().string();
  }
  return {};
}

// The test process keeps no catalogue of its own: each is a child's.
class FaceCacheTest : public ::testing::Test {
 protected:
  std::string answers(const std::string& conf) {
    return answersOfProcess(conf, cacheHome_, temp_ / "answers");
  }
  std::string cacheFile() const { return cachePathIn(cacheHome_); }

  // The answers read from every file, then from the cache those runs wrote,
  // which the second run leaves as it found it.
  void expectSameFromCache(const std::string& conf) {
    const std::string fromFiles = answers(conf);
    const std::string cache = cacheFile();
    ASSERT_FALSE(cache.empty());
    // The time is noted between the two runs; if it is the same afterwards, the second run did not
    // write the cache again.
    const auto written = std::filesystem::last_write_time(cache);
    const std::string fromCache = answers(conf);
    // Compares inside EXPECT_TRUE so that a failure prints the first line that differs and not
    // both texts in full.
    EXPECT_TRUE(fromCache == fromFiles) << firstDifference(fromFiles, fromCache);
    EXPECT_EQ(std::filesystem::last_write_time(cache), written);
  }

  static std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string x, y;
    for (int line = 1; std::getline(left, x) || std::getline(right, y); ++line) {
      // A failed getline can leave the previous line in y, so it is cleared; where the second text
      // is shorter, its missing line counts as empty.
      if (!std::getline(right, y)) y.clear();
      if (x != y) return "line " + std::to_string(line) + ":\n  " + x + "\n  " + y;
    }
    return "the same";
  }

  // Must stay declared before cacheHome_, whose initializer uses it.
  TempDirectory temp_;
  std::string cacheHome_ = temp_ / "cache";
};

TEST_F(FaceCacheTest, MachineFontSetAnswersTheSameFromTheCache) {
  expectSameFromCache("");
}

TEST_F(FaceCacheTest, PinnedFontsAnswerTheSameFromTheCache) {
  expectSameFromCache(std::getenv("FONTCONFIG_FILE"));
}

// A font directory of the test's own, where files can change.
class OwnFontsTest : public FaceCacheTest {
 protected:
  OwnFontsTest() {
    std::filesystem::create_directories(temp_ / "fonts");
    std::filesystem::copy_file(kDejaVuSans, temp_ / "fonts/Face.ttf");
    std::filesystem::copy_file(kFreeSerif, temp_ / "fonts/Other.otf");
    // The configuration names only the folder with the two copied fonts, and keeps fontconfig's
    // own cache in the temporary directory too.
    temp_.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + (temp_ / "fonts") +
                                  "</dir><cachedir>" + (temp_ / "fontconfig") +
                                  "</cachedir></fontconfig>\n");
  }
  std::string conf() const { return temp_ / "fonts.conf"; }
};

TEST_F(OwnFontsTest, DamagedCachesAreReadAsNone) {
  // This run gives the text to compare with and also writes the cache that is damaged below.
  const std::string reference = answers(conf());
  const std::string cache = cacheFile();
  const std::string whole = readFile(cache);
  // More than 64 bytes puts the middle past byte 32, well clear of the header byte changed at
  // offset 9.
  ASSERT_GT(whole.size(), 64u);
  std::string flipped = whole;
  // Flips a single bit and keeps the length, so the size of the file cannot give the damage away.
  flipped[whole.size() / 2] ^= 0x10;
  std::string header = whole;
  header[9] ^= 0x01;  // the format number
  const struct {
    const char* what;
    std::string bytes;
  } damages[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"one byte changed", flipped},
      {"another format", header},
      {"longer", whole + "x"},
      {"empty", ""},
      {"not a cache", std::string(whole.size(), 'F')},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << damage.bytes;
    EXPECT_EQ(answers(conf()), reference);
    // The rewritten cache equals the first one byte for byte, so each round leaves a whole file
    // behind for the next.
    EXPECT_EQ(readFile(cache), whole);  // written anew
  }
}

TEST_F(OwnFontsTest, AFileChangedSinceItWasCachedIsReadAgain) {
  // Run only to fill the cache with the first version of the font.
  answers(conf());
  const std::string replacement = temp_ / "replacement.ttf";
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", replacement);
  // Puts the new file in place under the old path in one step. The copy was made in the same
  // temporary directory, since a rename cannot cross file systems.
  std::filesystem::rename(replacement, temp_ / "fonts/Face.ttf");
  const std::string changed = answers(conf());
  // fontAnswers prints names in quotes, so the closing quote makes these match whole names only.
  EXPECT_NE(changed.find("'DejaVu Serif'"), std::string::npos);
  EXPECT_EQ(changed.find("'DejaVu Sans'"), std::string::npos);
  // The same as a catalogue that never had a cache.
  std::filesystem::remove_all(cacheHome_);
  EXPECT_EQ(answers(conf()), changed);
}

TEST_F(OwnFontsTest, ProcessesWritingTheCacheAtOnceLeaveAWholeOne) {
  const std::string reference = answers(conf());
  // Removes the cache of the reference run, so that the six processes start without one and each
  // may try to write it.
  std::filesystem::remove_all(cacheHome_);
  constexpr int kProcesses = 6;
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    // All the children are forked before the first wait, so that their runs overlap.
    const pid_t child = fork();
    if (child == 0) {
      setenv("XDG_CACHE_HOME", cacheHome_.c_str(), 1);
      setenv("FONTCONFIG_FILE", conf().c_str(), 1);
      // The child has the reference text from the fork and compares it there; only the verdict
      // comes back, as the exit code.
      const bool same = catalogueAnswers() == reference;
      _exit(same ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // One whole cache, which the next process takes as it is; no writer's
  // temporary file left behind.
  const std::string cache = cacheFile();
  const auto written = std::filesystem::last_write_time(cache);
  EXPECT_EQ(answers(conf()), reference);
  EXPECT_EQ(std::filesystem::last_write_time(cache), written);
  // Exactly one entry in the folder: the cache itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheHome_ + "/fontservices"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(OwnFontsTest, ACacheFolderThatCannotBeWrittenLeavesTheCatalogueWhole) {
  const std::string reference = answers(conf());
  std::filesystem::remove_all(cacheHome_);
  // This is the path of cacheHome_. With a plain file there, no folder can be made below it, so
  // the cache can be neither read nor written and the answers must come from the fonts.
  temp_.write("cache", "a file where the folder would be");
  EXPECT_EQ(answers(conf()), reference);
}

}  // namespace
