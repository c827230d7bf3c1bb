/*
 * Builds small bundle directories in a temporary directory, with a real loadable module as their
 * executable, and runs the CFBundle calls for creating, loading, looking up and unloading against
 * them. SetUp lays out the tree, create turns a path in it into a bundle, and isMapped asks the
 * dynamic loader whether the module is really in the process, apart from what CFBundle reports. A
 * test must release the bundles and URLs it gets before it ends, since the base fixture then
 * expects no live CF objects. The last test leaves the tree and loads the platform's own
 * ApplicationServices framework.
 */
#include <ApplicationServices/ApplicationServices.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cf_leak_check.h"
#include "temp_directory.h"

extern "C" OSStatus FMGetFontFromFontFamilyInstance(SInt16, SInt16, UInt32*, SInt16*);
extern "C" UInt32 FMGetATSFontRefFromFont(UInt32);

namespace {

// The executable's name must match the file placed in Contents/MacOS. Probe.framework gets no
// plist, so its executable has to be found without one.
const char kInfoPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleExecutable</key>
	<string>Probe</string>
</dict>
</plist>
)";

class CFBundleTest : public CFLeakCheck {
 protected:
  // The base check runs first, so that objects left by an earlier test are reported before this
  // one makes its own.
  void SetUp() override {
    CFLeakCheck::SetUp();
    place("Probe.bundle/Contents/MacOS/Probe");
    directory_.write("Probe.bundle/Contents/Info.plist", kInfoPlist);
    place("Probe.framework/Probe");
    directory_.write("NoCode.bundle/Contents/Info.plist", "<plist><dict></dict></plist>");
    std::filesystem::create_directories(directory_ / "Missing.framework");
    std::filesystem::create_directories(directory_ / "plain");
  }

  void place(const std::string& relative) {
    directory_.write(relative);
    // copy_file makes no parent directories, and without overwrite_existing it would fail on a
    // file already there.
    std::filesystem::copy_file(BUNDLE_PROBE_PATH, directory_ / relative,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Gives a bundle that the caller must release, or null. The URL is marked as a directory
  // whatever the path names, even a plain file or nothing at all.
  CFBundleRef create(const std::string& relative) {
    const std::string path = directory_ / relative;
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()),
        true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return bundle;
  }

  bool isMapped(const std::string& relative) {
    // RTLD_NOLOAD gives a handle only if the module is already mapped, so asking does not load it.
    // A handle that is found counts as one more reference, and without the dlclose the module
    // would stay mapped after its bundle let go.
    void* library = dlopen((directory_ / relative).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) dlclose(library);
    return library != nullptr;
  }

  TempDirectory directory_;
};

TEST_F(CFBundleTest, BothBundleShapesLoadAndFindTheirFunctions) {
  const struct {
    const char* shape;
    const char* executable;
  } cases[] = {{"Probe.bundle", "Probe.bundle/Contents/MacOS/Probe"},
               {"Probe.framework", "Probe.framework/Probe"}};
  for (const auto& [shape, executable] : cases) {
    SCOPED_TRACE(shape);
    CFBundleRef bundle = create(shape);
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    EXPECT_TRUE(CFBundleLoadExecutable(bundle));
    EXPECT_TRUE(CFBundleLoadExecutable(bundle));  // already loaded
    auto answer = reinterpret_cast<int (*)()>(
        CFBundleGetFunctionPointerForName(bundle, CFSTR("BundleProbeAnswer")));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("NoSuchFunction")), nullptr);
    EXPECT_TRUE(isMapped(executable));
    CFRelease(bundle);
    EXPECT_FALSE(isMapped(executable)) << "releasing the bundle unloads what it loaded";
  }
}

TEST_F(CFBundleTest, LookupLoadsTheExecutableAndUnloadGivesItUp) {
  CFBundleRef bundle = create("Probe.bundle");
  // Nothing has loaded the executable yet: the lookup has to do it.
  EXPECT_NE(CFBundleGetFunctionPointerForName(bundle, CFSTR("BundleProbeAnswer")), nullptr);
  EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
  CFBundleUnloadExecutable(bundle);
  EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
  // The bundle is still alive here, so the unload call alone must have unmapped the module.
  EXPECT_FALSE(isMapped("Probe.bundle/Contents/MacOS/Probe"));
  CFRelease(bundle);
}

TEST_F(CFBundleTest, TheSameDirectoryGivesTheSameLiveBundle) {
  CFBundleRef first = create("Probe.framework");
  // The trailing slash spells the same directory differently. Both calls give one object, and each
  // adds a reference: two creations, a count of 2, two releases.
  CFBundleRef second = create("Probe.framework/");
  EXPECT_EQ(first, second);
  EXPECT_EQ(CFGetRetainCount(first), 2);
  CFRelease(second);
  CFRelease(first);
  CFBundleRef again = create("Probe.framework");
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(CFGetRetainCount(again), 1);
  CFRelease(again);
}

TEST_F(CFBundleTest, DirectoriesThatAreNotBundlesGiveNull) {
  // An existing directory with no bundle structure, a path that does not exist, a file instead of
  // a directory, and no URL. Each gives null, so there is nothing to release.
  EXPECT_EQ(create("plain"), nullptr);
  EXPECT_EQ(create("nothing.bundle"), nullptr);
  EXPECT_EQ(create("Probe.bundle/Contents/Info.plist"), nullptr);
  EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);
}

TEST_F(CFBundleTest, BundlesWithoutCodeExistButDoNotLoad) {
  // Missing.framework is as empty as the plain directory refused above; its suffix alone makes it
  // a bundle. NoCode.bundle has a plist that names no executable.
  for (const char* shape : {"NoCode.bundle", "Missing.framework"}) {
    SCOPED_TRACE(shape);
    CFBundleRef bundle = create(shape);
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(CFBundleLoadExecutable(bundle));
    EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("BundleProbeAnswer")), nullptr);
    CFRelease(bundle);
  }
  CFBundleRef noCode = create("NoCode.bundle");
  EXPECT_EQ(CFBundleCopyExecutableURL(noCode), nullptr);
  CFRelease(noCode);
}

TEST_F(CFBundleTest, ForcedFailuresRefuseCreationAndLoading) {
  // The count of 1 makes a single call fail: the first create gives null and the next one
  // succeeds. The same holds for loading below, where a refused load must leave the bundle able to
  // load later.
  PlatformForceStatus("CFBundleCreate", 1, memFullErr);
  EXPECT_EQ(create("Probe.bundle"), nullptr);
  CFBundleRef bundle = create("Probe.bundle");
  ASSERT_NE(bundle, nullptr);
  PlatformForceStatus("CFBundleLoadExecutable", 1, -1);
  EXPECT_FALSE(CFBundleLoadExecutable(bundle));
  EXPECT_TRUE(CFBundleLoadExecutable(bundle));
  CFRelease(bundle);
}

// The late-bound path that programs take to the Font Manager functions.
TEST_F(CFBundleTest, ThePlatformFrameworkIsFoundInTheFrameworksFolder) {
  FSRef folder;
  ASSERT_EQ(FSFindFolder(kOnAppropriateDisk, kFrameworksFolderType, kCreateFolder, &folder), noErr);
  CFURLRef folderURL = CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &folder);
  // The false leaves the framework's URL unmarked as a directory, and creation must accept it all
  // the same.
  CFURLRef frameworkURL = CFURLCreateCopyAppendingPathComponent(
      kCFAllocatorSystemDefault, folderURL, CFSTR("ApplicationServices.framework"), false);
  CFBundleRef framework = CFBundleCreate(kCFAllocatorSystemDefault, frameworkURL);
  ASSERT_NE(framework, nullptr);
  ASSERT_TRUE(CFBundleLoadExecutable(framework));

  auto fontFromFamily = reinterpret_cast<decltype(&FMGetFontFromFontFamilyInstance)>(
      CFBundleGetFunctionPointerForName(framework, CFSTR("FMGetFontFromFontFamilyInstance")));
  auto atsFontRef = reinterpret_cast<decltype(&FMGetATSFontRefFromFont)>(
      CFBundleGetFunctionPointerForName(framework, CFSTR("FMGetATSFontRefFromFont")));
  // The very functions this program is linked with: one library, loaded once.
  EXPECT_EQ(fontFromFamily, &FMGetFontFromFontFamilyInstance);
  EXPECT_EQ(atsFontRef, &FMGetATSFontRefFromFont);
  // Starting from 7 shows that the failed call really writes 0 to the font.
  UInt32 font = 7;
  SInt16 style = 7;
  EXPECT_EQ(fontFromFamily(kInvalidFontFamily, 0, &font, &style), -981);  // no such family
  EXPECT_EQ(font, 0u);
  EXPECT_EQ(atsFontRef(kInvalidFont), 0u);
  // Internal names stay inside the library.
  EXPECT_EQ(CFBundleGetFunctionPointerForName(framework, CFSTR("_ZN8platform2cf4findEPKv")),
            nullptr);

  CFRelease(framework);
  CFRelease(frameworkURL);
  CFRelease(folderURL);
  EXPECT_EQ(CFGetTypeID(CFSTR("x")), CFStringGetTypeID()) << "the library is still loaded";
}

}  // namespace
