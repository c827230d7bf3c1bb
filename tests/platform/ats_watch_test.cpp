// The catalogue follows fontconfig's font directories: a font file copied
// in, renamed in or moved in with its folder appears, one removed
// disappears, each with a notification and no call from the program.
//
// The program sets up its own configuration (one empty font directory)
// before the catalogue is first used, so it has a main of its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ats_test_support.h"

namespace ats_test {
namespace {

namespace fs = std::filesystem;

fs::path gRoot;
fs::path fontsDirectory() {
  return gRoot / "fonts";
}

using DirectoryWatch = CatalogueTest;

ATSFontRef fontNamed(const char* name) {
  return ATSFontFindFromName(CFText(name).get(), 0);
}

TEST_F(DirectoryWatch, AFontCopiedInAppearsAndOneRemovedDisappears) {
  ASSERT_TRUE(allFonts().empty());
  NotificationLog log;
  const fs::path copy = fontsDirectory() / "DejaVuSans.ttf";
  fs::copy_file(kDejaVuSans, copy);
  ASSERT_TRUE(log.waitFor(1));
  const ATSFontRef font = fontNamed("DejaVu Sans");
  ASSERT_NE(font, 0u);
  EXPECT_EQ(fontPath(font), copy.string());
  EXPECT_EQ(allFonts().size(), 1u);

  // fontconfig, asked to look again, sees the same file: nothing changes.
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionDirectoriesChanged, nullptr), noErr);
  EXPECT_EQ(fontNamed("DejaVu Sans"), font);
  EXPECT_EQ(allFonts().size(), 1u);

  fs::remove(copy);
  ASSERT_TRUE(log.waitFor(3));
  EXPECT_EQ(fontNamed("DejaVu Sans"), 0u);
  CFStringRef name = nullptr;
  EXPECT_EQ(ATSFontGetName(font, 0, &name), kATSInvalidFontAccess);
}

TEST_F(DirectoryWatch, AFileWrittenUnderATemporaryNameCountsOnceRenamed) {
  NotificationLog log;
  const fs::path temporary = fontsDirectory() / ".FreeSerif.otf.part";
  fs::copy_file(kFreeSerif, temporary);
  fs::rename(temporary, fontsDirectory() / "FreeSerif.otf");
  ASSERT_TRUE(log.waitFor(1));
  EXPECT_NE(fontNamed("FreeSerif"), 0u);
  EXPECT_EQ(allFonts().size(), 1u);
  fs::remove(fontsDirectory() / "FreeSerif.otf");
  ASSERT_TRUE(log.waitFor(2));
  EXPECT_TRUE(allFonts().empty());
}

TEST_F(DirectoryWatch, AFolderMovedInBringsItsFontsAndTakesThemAway) {
  NotificationLog log;
  const fs::path staging = gRoot / "staging";
  fs::create_directories(staging / "more");
  fs::copy_file(kDejaVuSans, staging / "more" / "DejaVuSans.ttf");
  fs::rename(staging, fontsDirectory() / "staging");
  ASSERT_TRUE(log.waitFor(1));
  EXPECT_NE(fontNamed("DejaVu Sans"), 0u);

  fs::rename(fontsDirectory() / "staging", gRoot / "gone");
  ASSERT_TRUE(log.waitFor(2));
  EXPECT_EQ(fontNamed("DejaVu Sans"), 0u);
}

}  // namespace
}  // namespace ats_test

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/ats-watch-XXXXXX";
  ats_test::gRoot = mkdtemp(pattern);
  fs::create_directory(ats_test::fontsDirectory());
  const fs::path conf = ats_test::gRoot / "fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>"
                      << ats_test::fontsDirectory().string() << "</dir>\n  <cachedir>"
                      << (ats_test::gRoot / "cache").string() << "</cachedir>\n</fontconfig>\n";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  fs::remove_all(ats_test::gRoot);
  return result;
}
