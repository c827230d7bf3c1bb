// Start-up and class registration seen from inside the plugin: the statically
// linked plugin code is started in a runtime and its records are examined.
#include <gtest/gtest.h>
#include <host/host.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bridge/class_table.h"
#include "bridge/plugin_entry.h"

namespace {

// Each case names the exact double that rbversion_rbversion must hold after start-up, 0.0 for the
// host that reports none. The label serves both as the test's name and as its printed value.
struct VersionCase {
  const char* label;
  host::Profile profile;
  double version;
};

// GoogleTest finds this overload through the namespace of VersionCase. Without it, a failure would
// print the struct as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
  *out << c.label;
}

class StartupVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(StartupVersion, KeepsTheVersionTheHostReports) {
  host::Runtime rt(GetParam().profile);
  // Starting the linked entry point rather than the bundle matters here: the global read below
  // belongs to the plugin code in this executable, so it shows what this very start stored.
  rt.start(&REALPluginMain);

  // Exact comparison of doubles works because 2013.0, 2012.5, 2011.0 and 0.0 all have exact binary
  // forms.
  EXPECT_EQ(rbversion_rbversion, GetParam().version);
  // The counts are the same for all four hosts, so a registration that depended on the host's
  // version would fail here. A new class or global method has to be counted here as well.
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
  // This has to stop the test on a mismatch, since the loop indexes the host's list by the
  // plugin's own count and would read past the end of a shorter list.
  ASSERT_EQ(classes.size(), static_cast<size_t>(kPluginClassCount));
  for (int i = 0; i < kPluginClassCount; ++i) {
    const REALclassDefinition& record = *kPluginClasses[i];
    EXPECT_EQ(classes[i].name, record.name);
    // The record itself is checked, not just the host's copy, because registering writes the
    // rounded size back into the plugin's table. Those records outlive one runtime, so an earlier
    // test may have rounded them already; the check holds either way.
    EXPECT_EQ(record.dataSize % 16, 0) << record.name;
    EXPECT_EQ(classes[i].dataSize, record.dataSize) << record.name;
    EXPECT_EQ(record.forSystemUse, kREALInstanceDataOffset) << record.name;
  }
}

// Every word of every record the host reads from a class, one line a record,
// with the counts the host itself arrived at. Functions show only as present
// or absent, and direct access as such.
const char* Access(REALproc word) {
  // The word is only compared with null and the direct access marker, never called. Printing its
  // address instead would make the text differ from build to build.
  if (word == nullptr) return "none";
  return word == kREALDirectAccess ? "direct" : "function";
}

// Streaming a null char pointer is undefined, so optional names such as a missing super class must
// pass through here.
const char* OrDash(const char* text) {
  return text != nullptr ? text : "-";
}

// Serves instance and shared properties alike, told apart by the label. With a count of 0 the
// table is never touched, so it may be null.
void DescribeProperties(std::ostream& out, const char* label, const REALproperty* table,
                        int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const REALproperty& p = table[i];
    out << "  " << label << ' ' << p.name << " as " << p.type << " get " << Access(p.getter)
        << " set " << Access(p.setter) << " param " << p.param << " flags " << p.flags << " group "
        << OrDash(p.group) << " editor " << p.editor << " enums " << p.enumCount << '\n';
  }
}

void DescribeMethods(std::ostream& out, const char* label, const REALmethodDefinition* table,
                     int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const REALmethodDefinition& m = table[i];
    // An entry with a setter prints "computed" in place of the label, so for it only the position
    // in the class's block tells an instance member from a shared one.
    out << "  " << (m.setterFunction != nullptr ? "computed" : label) << ' ' << m.declaration
        << " calls " << Access(m.function) << " flags " << m.flags << '\n';
  }
}

// Call this after the plugin has started in the runtime: record i of the plugin's table is paired
// with the i-th class the host saw, which relies on both being in registration order. The order of
// the sections below is part of the expected table's format.
std::string DescribeRegistration(const host::Runtime& rt) {
  std::ostringstream out;
  const std::vector<host::ClassSummary> summaries = rt.classes();
  for (int i = 0; i < kPluginClassCount; ++i) {
    const REALclassDefinition& c = *kPluginClasses[i];
    out << "class " << c.name << " version " << c.version << " super " << OrDash(c.superName)
        << " size " << c.dataSize << " flags " << c.flags << " constructor "
        << (c.constructor != nullptr ? "yes" : "no") << " destructor "
        << (c.destructor != nullptr ? "yes" : "no") << " interfaces " << OrDash(c.interfaces)
        << " bindings " << c.bindingCount << " event instances " << c.eventInstanceCount << '\n';
    DescribeProperties(out, "property", c.properties, c.propertyCount);
    DescribeMethods(out, "method", c.methods, c.methodCount);
    for (int32_t e = 0; e < c.eventCount; ++e) out << "  event " << c.events[e].declaration << '\n';
    for (int32_t k = 0; k < c.constantCount; ++k) {
      const REALconstant& constant = c.constants[k];
      out << "  constant " << constant.declaration << " reserved " << constant.reserved1 << ' '
          << constant.reserved2 << '\n';
    }
    DescribeProperties(out, "shared property", c.sharedProperties, c.sharedPropertyCount);
    DescribeMethods(out, "shared method", c.sharedMethods, c.sharedMethodCount);
    // at() throws when the host accepted fewer classes than the table holds, which fails the test
    // instead of reading beyond the list.
    const host::ClassSummary& seen = summaries.at(static_cast<size_t>(i));
    out << "  host sees " << seen.name << ": properties " << seen.properties << " methods "
        << seen.methods << " events " << seen.events << " constants " << seen.constants
        << " shared methods " << seen.sharedMethods << '\n';
  }
  return out.str();
}

// The expected table was written from the records as they were registered
// before the class files shared one way of building them; a member dropped,
// added, renamed or moved shows as a changed line.
TEST(Startup, RegistersTheSameRecordsWordForWord) {
  host::Runtime rt(host::Profile::modern());
  rt.start(&REALPluginMain);

  std::ifstream file(REGISTERED_CLASSES_PATH);
  ASSERT_TRUE(file) << REGISTERED_CLASSES_PATH;
  std::istringstream registered(DescribeRegistration(rt));
  std::string expected;
  std::string seen;
  for (int line = 1; std::getline(file, expected); ++line) {
    // The comparison ends at the first difference, because one added or dropped line would shift
    // all the later ones and bury the real change.
    ASSERT_TRUE(std::getline(registered, seen)) << "line " << line << " missing: " << expected;
    ASSERT_EQ(seen, expected) << "line " << line;
  }
  // The loop ends with the expected lines, so surplus registered members show only through this
  // last read.
  EXPECT_FALSE(std::getline(registered, seen)) << "more than expected: " << seen;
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
  // The string stays alive beyond both registrations, so a pointer into it held by the record
  // remains valid. The stored size makes the name different in each case.
  const std::string name = "RoundingProbe" + std::to_string(GetParam().stored);
  REALclassDefinition record = REALPlainClass(name.c_str(), GetParam().stored);

  MyREALRegisterClass(&record);
  EXPECT_EQ(record.dataSize, GetParam().registered);
  EXPECT_EQ(rt.classes().back().dataSize, GetParam().registered);

  // The record now holds the rounded size, so the second pass starts from a multiple of 16: 20
  // became 32 and must stay 32.
  MyREALRegisterClass(&record);
  EXPECT_EQ(record.dataSize, GetParam().registered) << "registering again changes nothing";
  EXPECT_EQ(rt.classes().back().name, name);
  EXPECT_EQ(rt.classes().back().dataSize, GetParam().registered);
}

// The cases sit around the multiples of 16: 0 stays 0, 15 and 16 both give 16, and 17 moves on to
// 32. The larger 100 gives 112, which is 7 times 16.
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
