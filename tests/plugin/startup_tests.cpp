// Start-up as a host program sees it: the bundle is loaded and the plugin
// registers its classes and global methods.
#include <gtest/gtest.h>
#include <host/host.h>

#include <string>
#include <vector>

namespace {

// The part of the host's class summary that start-up is compared on; member counts are left out.
struct RegisteredClass {
  std::string name;
  int32_t dataSize;
  uint32_t flags;
  bool operator==(const RegisteredClass& other) const {
    return name == other.name && dataSize == other.dataSize && flags == other.flags;
  }
};

// GoogleTest prints vector elements through this operator, so a failed comparison lists names,
// sizes and flags instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RegisteredClass& c) {
  return out << c.name << " size " << c.dataSize << " flags " << c.flags;
}

// Registration order, and the data sizes after rounding to multiples of 16.
const std::vector<RegisteredClass> kExpectedClasses = {
    {"ATSPathEventsVXN", 16, 0},
    {"ATSUTabVXN", 16, 4},
    {"ATSUTextLayoutVXN", 32, 0},
    {"ATSFontListVXN", 16, 0},
    {"ATSFontGlyphVXN", 112, 0},
    {"ATSFontGlyphListVXN", 16, 0},
    {"ATSFontNameVXN", 32, 4},
    {"ATSUStyleVXN", 16, 0},
    {"ATSFontVXN", 16, 0},
    {"ATSFontIteratorVXN", 16, 0},
    {"ATSFontFamilyVXN", 16, 0},
    {"ATSFontFamilyIteratorVXN", 16, 0},
    {"ATSFontNotificationVXN", 16, 0},
    {"ATSFontMetricsVXN", 64, 0},
};

// Declarations are compared character by character and in order, so even "String" against "string"
// counts as a difference. Adjacent literals without a comma between them form one entry, which
// makes 12 entries in all.
const std::vector<std::string> kExpectedGlobals = {
    "ATSFontGenerationVXN as integer",
    "ATSFontCountVXN as integer",
    "ATSFontFindFromNameVXN(name as String) as ATSFontVXN",
    "ATSFontFindFromPostScriptNameVXN(name as string) as ATSFontVXN",
    "ATSFontFamilyFindFromNameVXN(name as String) as ATSFontFamilyVXN",
    "ATSFontFamilyFindFromQuickDrawNameVXN(qdname as string) as ATSFontFamilyVXN",
    "ATSUFindFontFromNameVXN(name as string, code as integer, platform as integer, script as "
    "integer, language as integer) as integer",
    "ATSUFindFontNameVXN(FontID as integer, code as integer, platform as integer, script as "
    "integer, language as integer) as string",
    "ATSFontActivateFileVXN(File as FolderItem, OnlyLocal as boolean, Options as integer, byref "
    "FontHandle as integer) as integer",
    "ATSFontActivateStringVXN(FontData as string, OnlyLocal as boolean, Options as integer, byref "
    "FontHandle as integer) as integer",
    "ATSFontDeactivateVXN(FontHandle as integer, Options as integer) as integer",
    "ATSFontNotifyVXN(Action as integer) as integer",
};

// Keeps the host's order, since the comparison with kExpectedClasses is by position.
std::vector<RegisteredClass> registeredClasses(const host::Runtime& rt) {
  std::vector<RegisteredClass> classes;
  for (const host::ClassSummary& c : rt.classes()) {
    classes.push_back({c.name, c.dataSize, c.flags});
  }
  return classes;
}

struct HostCase {
  const char* label;
  host::Profile profile;
  int32_t interfaceVersionSeen;  // 0 when the host has no "RegisterPluginVersion"
};

void PrintTo(const HostCase& c, std::ostream* out) {
  *out << c.label;
}

class StartupOnEveryHost : public testing::TestWithParam<HostCase> {};

// The expected classes and globals are the same for all the hosts; only the interface version
// differs from case to case.
TEST_P(StartupOnEveryHost, RegistersEveryClassThenEveryGlobalMethodInOrder) {
  host::Runtime rt(GetParam().profile);
  rt.loadBundle(FONTSERVICES_BUNDLE_PATH);

  EXPECT_EQ(registeredClasses(rt), kExpectedClasses);
  EXPECT_EQ(rt.globalDeclarations(), kExpectedGlobals);
  EXPECT_EQ(rt.pluginInterfaceVersion(), GetParam().interfaceVersionSeen);
  // Registering must leave no counted host object behind, even while the runtime is still running.
  EXPECT_EQ(rt.live(), host::LiveCounts{});
}

// The unversioned host expects 0 because it never receives an interface version, yet it must still
// be given the full lists of classes and global methods.
INSTANTIATE_TEST_SUITE_P(Hosts, StartupOnEveryHost,
                         testing::Values(HostCase{"modern", host::Profile::modern(), 9},
                                         HostCase{"host2012", host::Profile::host2012(), 9},
                                         HostCase{"old", host::Profile::old(), 9},
                                         HostCase{"unversioned", host::Profile::unversioned(), 0}),
                         [](const testing::TestParamInfo<HostCase>& info) {
                           return std::string(info.param.label);
                         });

// Both registration entries are taken away together, and loading must still get through. The
// interface version goes through an entry of its own, so the host still sees 9 although both lists
// stay empty.
TEST(Startup, HostWithoutRegistrationEntriesIsOfferedNothing) {
  host::Runtime rt(
      host::Profile::modern().without({"PluginRegisterClass", "PluginRegisterMethod"}));
  rt.loadBundle(FONTSERVICES_BUNDLE_PATH);

  EXPECT_TRUE(rt.classes().empty());
  EXPECT_TRUE(rt.globalDeclarations().empty());
  EXPECT_EQ(rt.pluginInterfaceVersion(), 9);
}

}  // namespace
