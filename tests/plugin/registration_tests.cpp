// Start-up and class registration seen from inside the plugin: the statically
// linked plugin code is started in a runtime and its records are examined.
#include <gtest/gtest.h>
#include <host/host.h>

#include <string>

#include "bridge/class_table.h"
#include "bridge/plugin_entry.h"

namespace {

struct VersionCase {
  const char* label;
  host::Profile profile;
  double version;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
  *out << c.label;
}

class StartupVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(StartupVersion, KeepsTheVersionTheHostReports) {
  host::Runtime rt(GetParam().profile);
  rt.start(&REALPluginMain);

  EXPECT_EQ(rbversion_rbversion, GetParam().version);
  EXPECT_EQ(rt.classes().size(), 14u);
  EXPECT_EQ(rt.globalDeclarations().size(), 12u);
}

// Each case starts the same plugin again, so the unversioned host also shows
// that a version from an earlier host does not linger.
INSTANTIATE_TEST_SUITE_P(
    Hosts, StartupVersion,
    testing::Values(VersionCase{"modern", host::Profile::modern(), 2013.0},
                    VersionCase{"host2012", host::Profile::host2012(), 2012.5},
                    VersionCase{"old", host::Profile::old(), 2011.0},
                    VersionCase{"unversioned", host::Profile::unversioned(), 0.0}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.label); });

TEST(Startup, RecordsAreRegisteredRoundedAndCarryTheBlockOffset) {
  host::Runtime rt(host::Profile::modern());
  rt.start(&REALPluginMain);

  const std::vector<host::ClassSummary> classes = rt.classes();
  ASSERT_EQ(classes.size(), static_cast<size_t>(kPluginClassCount));
  for (int i = 0; i < kPluginClassCount; ++i) {
    const REALclassDefinition& record = *kPluginClasses[i];
    EXPECT_EQ(classes[i].name, record.name);
    EXPECT_EQ(record.dataSize % 16, 0) << record.name;
    EXPECT_EQ(classes[i].dataSize, record.dataSize) << record.name;
    EXPECT_EQ(record.forSystemUse, kREALInstanceDataOffset) << record.name;
  }
}

struct RoundingCase {
  int32_t stored;
  int32_t registered;
};

void PrintTo(const RoundingCase& c, std::ostream* out) {
  *out << c.stored << " -> " << c.registered;
}

class DataSizeRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(DataSizeRounding, RoundsUpOnceAndWritesTheSizeBack) {
  host::Runtime rt(host::Profile::modern());
  rt.start(&REALPluginMain);
  const std::string name = "RoundingProbe" + std::to_string(GetParam().stored);
  REALclassDefinition record = REALPlainClass(name.c_str(), GetParam().stored);

  MyREALRegisterClass(&record);
  EXPECT_EQ(record.dataSize, GetParam().registered);
  EXPECT_EQ(rt.classes().back().dataSize, GetParam().registered);

  MyREALRegisterClass(&record);
  EXPECT_EQ(record.dataSize, GetParam().registered) << "registering again changes nothing";
  EXPECT_EQ(rt.classes().back().name, name);
  EXPECT_EQ(rt.classes().back().dataSize, GetParam().registered);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataSizeRounding,
                         testing::Values(RoundingCase{0, 0}, RoundingCase{1, 16},
                                         RoundingCase{8, 16}, RoundingCase{15, 16},
                                         RoundingCase{16, 16}, RoundingCase{17, 32},
                                         RoundingCase{20, 32}, RoundingCase{64, 64},
                                         RoundingCase{100, 112}),
                         [](const testing::TestParamInfo<RoundingCase>& info) {
                           return "stored" + std::to_string(info.param.stored);
                         });

}  // namespace
