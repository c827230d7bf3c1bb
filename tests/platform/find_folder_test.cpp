/*
 * Checks which path FSFindFolder gives for a domain and folder type, and when it creates the
 * folder. The fixture saves and clears the environment variables listed in kVariables, points HOME
 * at a fresh temporary directory, and puts the old values back afterwards. Tests go through find,
 * which returns either a path or the status as text, so one string comparison covers success and
 * failure.
 */
#include <CoreServices/CoreServices.h>
#include <PlatformTestControls.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "temp_directory.h"

namespace {

// Points the per-user variables at a fresh home for one test.
class FindFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The value is copied because getenv's pointer may not survive the unsetenv below. nullopt
      // keeps an unset variable apart from an empty one, so that TearDown can restore either.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    // Has to follow the loop, which saves the real HOME and then clears it.
    setenv("HOME", home_.path().c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    PlatformResetTestControls();
  }

  // The folder's path, or the status as text.
  std::string find(FSVolumeRefNum domain, OSType type, Boolean create) {
    FSRef ref;
    const OSErr status = FSFindFolder(domain, type, create, &ref);
    // The tests expect these numbers: -43 is fnfErr and -35 is nsvErr.
    if (status != noErr) return "status " + std::to_string(status);
    UInt8 path[1024];
    if (FSRefMakePath(&ref, path, sizeof path) != noErr) return "<no path>";
    return reinterpret_cast<const char*>(path);
  }

  // saved_ keeps these pointers, which is sound because string literals live as long as the
  // program.
  static constexpr const char* kVariables[] = {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                               "XDG_CACHE_HOME"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  TempDirectory home_;
};

TEST_F(FindFolderTest, FrameworksAreTheFolderHoldingThisPlatformsFramework) {
  // Symbolic links are resolved first, since the comparison is between path strings.
  const std::string frameworks = std::filesystem::canonical(FONTSERVICES_FRAMEWORKS_DIR).string();
  for (FSVolumeRefNum domain : {kOnAppropriateDisk, kOnSystemDisk, kSystemDomain}) {
    EXPECT_EQ(find(domain, kFrameworksFolderType, kDontCreateFolder), frameworks);
  }
  EXPECT_EQ(find(kUserDomain, kFrameworksFolderType, kCreateFolder), "status -43");
}

TEST_F(FindFolderTest, UserFoldersLiveUnderHomeAndAreCreatedOnlyOnRequest) {
  const std::string preferences = home_ / ".config";
  // The order matters: the folder must be absent for this lookup, and the creating call after it
  // makes the later kDontCreateFolder lookup succeed.
  EXPECT_EQ(find(kUserDomain, kPreferencesFolderType, kDontCreateFolder), "status -43");
  EXPECT_FALSE(std::filesystem::exists(preferences));
  EXPECT_EQ(find(kUserDomain, kPreferencesFolderType, kCreateFolder), preferences);
  struct stat info;
  ASSERT_EQ(stat(preferences.c_str(), &info), 0);
  // Only the permission bits are compared: the new folder is open to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The disk selectors mean the user's folder for per-user kinds.
  EXPECT_EQ(find(kOnAppropriateDisk, kPreferencesFolderType, kDontCreateFolder), preferences);

  EXPECT_EQ(find(kUserDomain, kFontsFolderType, kCreateFolder), home_ / ".local/share/fonts");
  EXPECT_EQ(find(kUserDomain, kCurrentUserFolderType, kDontCreateFolder), home_.path());
  // The variable replaces the default place under HOME, and its folder does not exist yet, so it
  // is created as well.
  setenv("XDG_CACHE_HOME", (home_ / "elsewhere").c_str(), 1);
  EXPECT_EQ(find(kUserDomain, kCachedDataFolderType, kCreateFolder), home_ / "elsewhere");
}

TEST_F(FindFolderTest, TemporaryFolderFollowsTMPDIR) {
  setenv("TMPDIR", home_.path().c_str(), 1);
  EXPECT_EQ(find(kUserDomain, kTemporaryFolderType, kDontCreateFolder), home_.path());
  unsetenv("TMPDIR");
  EXPECT_EQ(find(kSystemDomain, kTemporaryFolderType, kDontCreateFolder), "/tmp");
}

TEST_F(FindFolderTest, UnknownFoldersAndDomainsAndForcedFailures) {
  EXPECT_EQ(find(kUserDomain, 0x7A7A7A7A /* 'zzzz' */, kCreateFolder), "status -43");
  EXPECT_EQ(find(kNetworkDomain, kFontsFolderType, kCreateFolder), "status -43");
  EXPECT_EQ(find(kSystemDomain, kDesktopFolderType, kCreateFolder), "status -43");
  // 5 is no known domain, which gives nsvErr; a known domain without such a folder gives fnfErr.
  EXPECT_EQ(find(5, kFontsFolderType, kCreateFolder), "status -35");
  EXPECT_EQ(FSFindFolder(kUserDomain, kCurrentUserFolderType, kCreateFolder, nullptr), paramErr);

  // The next two calls fail. The third must differ, which shows that the count runs out.
  PlatformForceStatus("FSFindFolder", 2, fnfErr);
  EXPECT_EQ(find(kOnAppropriateDisk, kFrameworksFolderType, kCreateFolder), "status -43");
  EXPECT_EQ(find(kOnAppropriateDisk, kFrameworksFolderType, kCreateFolder), "status -43");
  EXPECT_NE(find(kOnAppropriateDisk, kFrameworksFolderType, kCreateFolder), "status -43");
}

}  // namespace
