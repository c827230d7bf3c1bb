// What each host profile reports and offers, and where plugins come from.
#include <dlfcn.h>
#include <ffi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "probe_fixture.h"

namespace {

// Says what one profile must offer. The version is compared only where hasVersion is true, so its
// value in the unversioned row does not matter.
struct ProfileCase {
  const char* name;
  host::Profile profile;
  bool hasVersion;
  double version;
  bool hasStringData;
};

class ProfilesTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfilesTest, ReportsItsVersionAndOffersItsEntries) {
  const ProfileCase& c = GetParam();
  host::Runtime rt(c.profile);
  rt.start(&probe::PluginMain);
  host::Resolver resolve = rt.resolver();
  auto version = reinterpret_cast<double (*)()>(resolve("REALGetRBVersion"));
  // An entry that a profile lacks resolves to null, and that is how a plugin finds out. The
  // version getter and RegisterPluginVersion come and go together, as do the two string data
  // entries.
  EXPECT_EQ(version != nullptr, c.hasVersion);
  EXPECT_EQ(resolve("RegisterPluginVersion") != nullptr, c.hasVersion);
  if (version) {
    EXPECT_EQ(version(), c.version);
  }
  EXPECT_EQ(resolve("PluginGetStringData") != nullptr, c.hasStringData);
  EXPECT_EQ(resolve("PluginDisposeStringData") != nullptr, c.hasStringData);
  // Entries that have to be present in every profile listed below.
  for (const char* always : {"PluginRegisterClass", "PluginNewInstance", "REALBuildString",
                             "StringGetCString", "REALLoadGlobalMethod", "newMemoryBlock",
                             "RuntimeArrayDirectGetInsertProc", "GetEventInstance"}) {
    EXPECT_NE(resolve(always), nullptr) << always;
  }
  EXPECT_EQ(resolve("NoSuchEntry"), nullptr);
  // Shows that the plugin really works under this profile, beyond the lookup of names.
  EXPECT_EQ(rt.create("Probe").call("AddInts", {1, 2}).asInteger(), 3);
}

// The reduced row removes two entries from the modern profile and keeps its version, so what is
// offered does not follow from the version alone. The lambda names the cases, and googletest needs
// those names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Each, ProfilesTest,
    ::testing::Values(ProfileCase{"modern", host::Profile::modern(), true, 2013.0, true},
                      ProfileCase{"host2012", host::Profile::host2012(), true, 2012.5, true},
                      ProfileCase{"old", host::Profile::old(), true, 2011.0, false},
                      ProfileCase{"unversioned", host::Profile::unversioned(), false, 0, true},
                      ProfileCase{"reduced",
                                  host::Profile::modern().without({"PluginGetStringData",
                                                                   "PluginDisposeStringData"}),
                                  true, 2013.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemovedEntriesTest, ThePluginSeesNullForThem) {
  host::Runtime rt(host::Profile::modern().without({"PluginNewInstance"}));
  rt.start(&probe::PluginMain);
  EXPECT_EQ(rt.resolver()("PluginNewInstance"), nullptr);
  // Taking one entry away must leave the others in place.
  EXPECT_NE(rt.resolver()("REALLockObject"), nullptr);
}

TEST(PluginInstanceTest, RunsInOneLiveRuntimeAtATime) {
  host::Runtime first;
  first.start(&probe::PluginMain);
  host::Runtime second;
  // first lives to the end of the test, so second tries to start while another runtime is still
  // using the plugin.
  EXPECT_THROW(second.start(&probe::PluginMain), host::HostError);
}

TEST(PluginInstanceTest, EntriesOfADeadRuntimeAnswerNeutrally) {
  void* (*newInstance)(const char*) = nullptr;
  {
    host::Runtime rt;
    rt.start(&probe::PluginMain);
    // Keeps a plain function pointer beyond the life of the runtime, as a plugin would. The call
    // after the block must find that no runtime is left and answer null.
    newInstance = reinterpret_cast<void* (*)(const char*)>(rt.resolver()("PluginNewInstance"));
  }
  EXPECT_EQ(newInstance("Probe"), nullptr);
}

// Bundles that cannot be loaded, each with an error that says why.
class BundleTest : public ::testing::Test {
 protected:
  // Builds only the empty folders of a bundle. Info.plist and the executable are left out, so each
  // test adds just the pieces it needs.
  void SetUp() override {
    char dir[] = "/tmp/bundle-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root = dir;
    std::string contents = root + "/Contents";
    mkdir(contents.c_str(), 0755);
    mkdir((contents + "/MacOS").c_str(), 0755);
  }
  void TearDown() override { std::system(("rm -rf " + root).c_str()); }
  // Replaces any earlier Info.plist. The line break between key and string makes the reader cope
  // with white space there.
  void writePlist(const std::string& executable) {
    std::ofstream(root + "/Contents/Info.plist")
        << "<plist><dict><key>CFBundleExecutable</key>\n  <string>" << executable
        << "</string></dict></plist>";
  }
  // Uses a fresh runtime for each attempt, so a failed load cannot affect the next one. An empty
  // result means that the bundle loaded, and the searches in the tests then find nothing and fail.
  std::string errorOf() {
    try {
      host::Runtime rt;
      rt.loadBundle(root);
    } catch (const host::HostError& e) {
      return e.what();
    }
    return "";
  }
  std::string root;
};

// The steps build on each other: each adds what the previous error asked for and so gets as far as
// the next check. A path that climbs out of the bundle is refused as invalid, with a different
// message from a file that is merely absent.
TEST_F(BundleTest, MissingPiecesAreNamed) {
  EXPECT_NE(errorOf().find("Info.plist"), std::string::npos);
  std::ofstream(root + "/Contents/Info.plist") << "<plist><dict></dict></plist>";
  EXPECT_NE(errorOf().find("CFBundleExecutable"), std::string::npos);
  writePlist("../../elsewhere");
  EXPECT_NE(errorOf().find("invalid executable"), std::string::npos);
  writePlist("Probe");
  EXPECT_NE(errorOf().find("does not exist"), std::string::npos);
  std::ofstream(root + "/Contents/MacOS/Probe") << "not a shared object";
  EXPECT_NE(errorOf().find("cannot load"), std::string::npos);
}

TEST_F(BundleTest, ALibraryWithoutTheEntryPointIsNoPlugin) {
  Dl_info info{};
  // Finds the file of a real shared library by asking which one holds ffi_call. Copied into the
  // bundle it can be loaded, so the error must come from the missing entry point. Unlike many C
  // functions, dladdr() returns 0 on failure.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&ffi_call), &info), 0);
  std::system(("cp '" + std::string(info.dli_fname) + "' " + root + "/Contents/MacOS/Lib").c_str());
  writePlist("Lib");
  EXPECT_NE(errorOf().find("no REALPluginMain"), std::string::npos);
}

}  // namespace
