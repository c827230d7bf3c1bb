/*
 * Exercises the CFURL calls that turn paths, strings and FSRefs into URLs and back. Most tests
 * build a URL with urlOf, put it through one call and read it back as a plain string with pathOf.
 * The tests release what the Create and Copy calls hand them, because under Core Foundation's rule
 * the caller owns those objects. Calls expected to give null leave nothing to release.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cf_leak_check.h"
#include "temp_directory.h"

namespace {

using CFURLTest = CFLeakCheck;

CFURLRef urlOf(const std::string& path, bool isDirectory) {
  return CFURLCreateFromFileSystemRepresentation(nullptr,
                                                 reinterpret_cast<const UInt8*>(path.data()),
                                                 static_cast<CFIndex>(path.size()), isDirectory);
}

std::string pathOf(CFURLRef url) {
  UInt8 buffer[1024];
  if (!CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer)) return "<none>";
  return reinterpret_cast<const char*>(buffer);
}

TEST_F(CFURLTest, AppendingAComponentJoinsItWithOneSlash) {
  const struct {
    const char* base;
    const char* component;
    const char* expected;
  } cases[] = {
      {"/usr/lib", "ApplicationServices.framework", "/usr/lib/ApplicationServices.framework"},
      {"/usr/lib/", "x", "/usr/lib/x"},
      {"/", "x", "/x"},
  };
  // A base that already ends in a slash gains no second one: "/" and "x" give "/x", not "//x".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    CFURLRef base = urlOf(c.base, true);
    CFStringRef component = CFStringCreateWithCString(nullptr, c.component, kCFStringEncodingUTF8);
    CFURLRef appended = CFURLCreateCopyAppendingPathComponent(nullptr, base, component, false);
    EXPECT_EQ(pathOf(appended), c.expected);
    EXPECT_TRUE(CFURLHasDirectoryPath(base));
    EXPECT_FALSE(CFURLHasDirectoryPath(appended));
    CFRelease(appended);
    CFRelease(component);
    CFRelease(base);
  }
}

TEST_F(CFURLTest, RelativePathsAreTakenAgainstTheCurrentDirectory) {
  TempDirectory directory;
  const std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(directory.path());
  CFURLRef url = urlOf("sub/file", false);
  // The old directory is restored before the path is read, so the test passes only if the URL took
  // its base when it was created.
  std::filesystem::current_path(previous);
  EXPECT_EQ(pathOf(url), directory / "sub/file");
  CFRelease(url);
}

TEST_F(CFURLTest, FileSystemRepresentationNeedsRoomForTheTerminator) {
  CFURLRef url = urlOf("/abc", false);
  // "/abc" is four bytes plus the terminator, so 4 is one too few and 5 fits exactly.
  UInt8 buffer[5];
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, 4));
  EXPECT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, 5));
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "/abc");
  CFRelease(url);
}

TEST_F(CFURLTest, PathStringsMakeURLsAndComeBack) {
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, CFSTR("/tmp/caf\xC3\xA9"),
                                               kCFURLPOSIXPathStyle, false);
  CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  char buffer[64];
  ASSERT_TRUE(CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "/tmp/caf\xC3\xA9");
  EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, CFSTR("a:b"), kCFURLHFSPathStyle, false),
            nullptr);
  CFRelease(path);
  CFRelease(url);
}

TEST_F(CFURLTest, FSRefsAndURLsConvertBothWays) {
  TempDirectory directory;
  const std::string file = directory.write("item");
  FSRef ref;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr), noErr);
  CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &ref);
  EXPECT_EQ(pathOf(url), file);
  EXPECT_FALSE(CFURLHasDirectoryPath(url));
  FSRef again;
  ASSERT_TRUE(CFURLGetFSRef(url, &again));
  // Comparing the raw bytes demands that one file gives an identical FSRef by either route.
  EXPECT_EQ(std::memcmp(&ref, &again, sizeof ref), 0);
  CFRelease(url);

  FSRef bogus{};
  EXPECT_EQ(CFURLCreateFromFSRef(nullptr, &bogus), nullptr);
  // A URL may name a file that does not exist; only its conversion to an FSRef fails.
  CFURLRef missing = urlOf(directory / "missing", false);
  EXPECT_FALSE(CFURLGetFSRef(missing, &again));
  CFRelease(missing);
}

TEST_F(CFURLTest, ArgumentsThatAreNotURLsOrStringsGiveNull) {
  CFURLRef url = urlOf("/tmp", true);
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, nullptr, CFSTR("x"), false), nullptr);
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, url, nullptr, false), nullptr);
  // The cast gets a CFString past the compiler, so the refusal has to come at run time.
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(
                nullptr, reinterpret_cast<CFURLRef>(CFSTR("/tmp")), CFSTR("x"), false),
            nullptr);
  EXPECT_EQ(urlOf("", false), nullptr);
  CFRelease(url);
}

}  // namespace
