// What the facade gives a program beside the classes: status names from the
// platform's one table, checks that name them, and the bundles' folder.
#include <gtest/gtest.h>
#include <host/host.h>
#include <stdlib.h>

#include <ApplicationServices/ApplicationServices.h>
#include <CoreServices/CoreServices.h>

#include <string>

namespace {

// Holds the platform's two status string calls and the host's own wording against one table, so a
// code, its name and its meaning must agree wherever they surface. The first two tests need no
// runtime; the third loads the plugin to see a real failure turned into an exception. The last one
// works on the process environment, which the bundle path functions consult again after each
// change.
struct PublishedStatus {
  OSStatus code;
  const char* name;
  const char* meaning;
};

// One code of each family, the ends of the ATSUI range, and a status that is
// information rather than failure.
const PublishedStatus kPublished[] = {
    {noErr, "noErr", "success"},
    {fnfErr, "fnfErr", "file or folder not found"},
    {errFSBadFSRef, "errFSBadFSRef", "invalid file reference"},
    {kATSUInvalidTextLayoutErr, "kATSUInvalidTextLayoutErr", "invalid text layout"},
    {kATSUInvalidFontErr, "kATSUInvalidFontErr", "invalid or unknown font"},
    {kATSULineBreakInWord, "kATSULineBreakInWord", "the line had to break inside a word"},
    {kATSUNoFontNameErr, "kATSUNoFontNameErr", "no such name record"},
    {kATSULastErr, "kATSULastErr", "end of the ATSUI result codes"},
    {kATSIterationCompleted, "kATSIterationCompleted", "the iteration is complete"},
    {kATSInvalidGlyphAccess, "kATSInvalidGlyphAccess", "invalid glyph"},
    {kTECNoConversionPathErr, "kTECNoConversionPathErr", "no conversion between the encodings"},
    {kTECOutputBufferFullStatus, "kTECOutputBufferFullStatus", "output buffer full"},
};

TEST(StatusNames, ThePlatformNamesEveryFamilyOfPublishedCodes) {
  for (const PublishedStatus& status : kPublished) {
    EXPECT_STREQ(GetMacOSStatusErrorString(status.code), status.name) << status.code;
    EXPECT_STREQ(GetMacOSStatusCommentString(status.code), status.meaning) << status.code;
    // The host joins both platform strings around the number, so noErr reads "noErr (0): success".
    EXPECT_EQ(
        host::describeStatus(status.code),
        std::string(status.name) + " (" + std::to_string(status.code) + "): " + status.meaning);
    EXPECT_EQ(host::statusName(status.code), status.name);
  }
}

TEST(StatusNames, ACodeNobodyPublishesHasNoName) {
  // The last value is the least 32-bit integer, written as a subtraction because 2147483648 does
  // not fit an int and would give the list mixed types.
  for (OSStatus unknown : {1, 12345, -8791 + 200, -2147483647 - 1}) {
    EXPECT_STREQ(GetMacOSStatusErrorString(unknown), "");
    EXPECT_STREQ(GetMacOSStatusCommentString(unknown), "");
    EXPECT_EQ(host::describeStatus(unknown), "status " + std::to_string(unknown));
    EXPECT_EQ(host::statusName(unknown), std::to_string(unknown));
  }
  EXPECT_EQ(host::statusName(host::kNoCallMade), "no call made");
}

TEST(StatusNames, RequireNoErrorNamesTheClassTheStepAndTheStatus) {
  host::Runtime rt;
  rt.loadBundle(FONTSERVICES_BUNDLE_PATH);
  {
    // The inner block ends the style's life before the live counts are compared below.
    host::Object style = rt.create("ATSUStyleVXN");
    style.set("Size", 12.0);  // no Create: the object holds no style
    try {
      // Setting Size did not throw by itself; the failure waits in the object until this call
      // raises it.
      host::requireNoError(style, "Size");
      ADD_FAILURE() << "no error";
    } catch (const host::HostError& error) {
      EXPECT_STREQ(error.what(), "ATSUStyleVXN Size: kATSUInvalidStyleErr (-8791): invalid style");
    }
    style.call("Create");
    style.set("Size", 12.0);
    EXPECT_NO_THROW(host::requireNoError(style, "Size"));
  }
  EXPECT_EQ(rt.live(), host::LiveCounts{});
}

TEST(BundleFolder, IsBesideThePlatformLibrarysFrameworksFolderUnlessTheEnvironmentSaysOtherwise) {
  // Clears a setting inherited from the shell, which would otherwise decide the first two
  // expectations.
  ASSERT_EQ(unsetenv(host::kBundleFolderVariable), 0);
  EXPECT_EQ(host::bundlePath("FontServices.bundle"), FONTSERVICES_BUNDLE_PATH);
  EXPECT_EQ(host::bundlePath("CFObjects.bundle"), COMPANION_BUNDLE_PATH);

  ASSERT_EQ(setenv(host::kBundleFolderVariable, "/opt/elsewhere", 1), 0);
  EXPECT_EQ(host::bundlePath("FontServices.bundle"), "/opt/elsewhere/FontServices.bundle");
  // The final 1 makes setenv replace the folder set above; with 0 the old value would stay.
  ASSERT_EQ(setenv(host::kBundleFolderVariable, "", 1), 0);
  EXPECT_EQ(host::bundleFolder() + "/FontServices.bundle", FONTSERVICES_BUNDLE_PATH)
      << "an empty setting counts as none";
  unsetenv(host::kBundleFolderVariable);
}

}  // namespace
