// Every wrapper against a host that answers null for every entry name: each
// asks for its own entry by name, answers its neutral result, and asks again on
// the next call because a null answer is not kept.
#include <gtest/gtest.h>
#include <host/host.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "bridge/host_services.h"
#include "bridge/string_data_emulation.h"
#include "resolver_probe.h"

namespace {

// One wrapper and the host entry it must ask for; the two names can differ. The callback makes a
// single call and tells whether the neutral result came back. For a wrapper that returns nothing
// it just gives true, so what counts there is that the call comes back and how often the entry was
// asked for.
struct AbsentCase {
  const char* wrapper;
  const char* entry;
  std::function<bool()> callGivesAbsentResult;
};

// Stand-ins for references; no host entry is reached, so nothing reads them.
REALobject const kObject = reinterpret_cast<REALobject>(0x1000);
// These values are not null, so a null check inside a wrapper cannot end the call before the entry
// is asked for.
REALstring const kString = reinterpret_cast<REALstring>(0x2000);
REALarray const kArray = reinterpret_cast<REALarray>(0x3000);
REALmemoryBlock const kBlock = reinterpret_cast<REALmemoryBlock>(0x4000);
REALfolderItem const kFolderItem = reinterpret_cast<REALfolderItem>(0x5000);

// The neutral result depends on the wrapper: null for references and pointers, false for success
// flags, 0 for an encoding or an array's upper bound, but -1 for the size of a memory block. Two
// wrappers may share an entry, as REALCreateArray and REALCreateArrayObject do; they do not
// disturb each other's count, because it is cleared before each test.
const AbsentCase kCases[] = {
    {"REALRegisterClass", "PluginRegisterClass",
     [] {
       REALclassDefinition record = REALPlainClass("Unregistered", 16);
       REALRegisterClass(&record);
       return true;
     }},
    {"REALRegisterMethod", "PluginRegisterMethod",
     [] {
       REALmethodDefinition record{nullptr, nullptr, "Unregistered()", 0};
       REALRegisterMethod(&record);
       return true;
     }},
    {"REALnewInstance", "PluginNewInstance", [] { return REALnewInstance("X") == nullptr; }},
    {"REALLockObject", "REALLockObject",
     [] {
       REALLockObject(kObject);
       return true;
     }},
    {"REALUnlockObject", "REALUnlockObject",
     [] {
       REALUnlockObject(kObject);
       return true;
     }},
    {"REALLockString", "REALLockString",
     [] {
       REALLockString(kString);
       return true;
     }},
    {"REALUnlockString", "REALUnlockString",
     [] {
       REALUnlockString(kString);
       return true;
     }},
    {"originalREALBuildString", "REALBuildString",
     [] { return originalREALBuildString("ab", 2) == nullptr; }},
    {"REALGetStringEncoding", "REALGetStringEncoding",
     [] { return REALGetStringEncoding(kString) == 0; }},
    {"REALSetStringEncoding", "REALSetStringEncoding",
     [] {
       REALSetStringEncoding(kString, 0);
       return true;
     }},
    {"REALConvertString", "REALConvertString",
     [] { return REALConvertString(kString, 0) == nullptr; }},
    {"REALGetStringData", "PluginGetStringData",
     [] {
       // Without the emulation's entries either, nothing is filled.
       REALstringData data{};
       return !REALGetStringData(kString, 0, &data) && data.data == nullptr;
     }},
    {"REALDisposeStringData", "PluginDisposeStringData",
     [] {
       // The C heap's free, as for a record that the emulation filled.
       REALstringData data{std::malloc(8), 4, 0, {0, 0}};
       // The block is allocated inside the callback because each test runs the callback twice; a
       // shared block would be freed a second time.
       REALDisposeStringData(&data);
       return data.data == nullptr;
     }},
    {"REALGetStringCFString", "REALGetStringCFString",
     [] { return REALGetStringCFString(kString, false) == nullptr; }},
    {"REALCopyStringCFString", "REALGetStringCFString",
     [] { return REALCopyStringCFString(kString) == nullptr; }},
    {"REALGetEventInstance", "GetEventInstance",
     [] {
       const REALevent event{"Changed()", 1};
       return REALGetEventInstance(kObject, &event) == nullptr;
     }},
    {"REALFolderItemFromFSSpec", "FolderItemFromFSSpec",
     [] { return REALFolderItemFromFSSpec(nullptr) == nullptr; }},
    {"REALFSSpecFromFolderItem", "REALFSSpecFromFolderItem",
     [] { return !REALFSSpecFromFolderItem(nullptr, kFolderItem); }},
    {"REALRaiseException", "RuntimeRaiseException",
     [] {
       // Without its entry this call returns to the caller like any other, so code after it does
       // run.
       REALRaiseException(kObject);
       return true;
     }},
    {"REALSetPropValueString", "REALSetPropValueString",
     [] { return !REALSetPropValueString(kObject, "Message", kString); }},
    {"REALNewMemoryBlockOriginal", "newMemoryBlock",
     [] { return REALNewMemoryBlockOriginal(8) == nullptr; }},
    {"REALMemoryBlockGetPtr", "memoryBlockGetPtr",
     [] { return REALMemoryBlockGetPtr(kBlock) == nullptr; }},
    {"REALMemoryBlockGetSize", "REALMemoryBlockGetSize",
     [] { return REALMemoryBlockGetSize(kBlock) == -1; }},
    {"REALCreateArray", "RuntimeArrayCreateSingleDimBoundedArray",
     [] { return REALCreateArray(kREALArrayTypeObject, 3) == nullptr; }},
    {"REALCreateArrayObject", "RuntimeArrayCreateSingleDimBoundedArray",
     [] { return REALCreateArrayObject(-1) == nullptr; }},
    {"REALGetArrayUBound", "RuntimeUBound", [] { return REALGetArrayUBound(kArray) == 0; }},
    {"REALGetArrayObject", "RuntimeDirectReadObjectArray",
     [] { return REALGetArrayObject(kArray, 0) == nullptr; }},
    {"REALInsertArrayValueObject", "RuntimeArrayDirectGetInsertProc",
     [] {
       REALInsertArrayValueObject(kArray, 0, kObject);
       return true;
     }},
    {"REALInsertArrayValue", "RuntimeArrayDirectGetInsertProc",
     [] {
       REALInsertArrayValue(kArray, 0, kObject);
       return true;
     }},
    {"REALLoadFrameworkMethod", "REALLoadGlobalMethod",
     [] { return REALLoadFrameworkMethod("LenB( s as string ) as integer") == nullptr; }},
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of AbsentCase.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const AbsentCase& c, std::ostream* out) {
  *out << c.wrapper;
}

// Starts the plugin on a fresh runtime for each wrapper, with all entries hidden before the first
// runtime is built.
class AbsentEntry : public testing::TestWithParam<AbsentCase> {
 protected:
  static void SetUpTestSuite() { resolver_probe::hideEverything(); }
  void SetUp() override {
    resolver_probe::start(rt);
    // Must follow the start, which asks for entries itself. PluginRegisterClass alone is asked for
    // 14 times there, so the REALRegisterClass case would otherwise see 15 instead of 1.
    resolver_probe::forgetQuestions();
  }

  host::Runtime rt{host::Profile::modern()};
};

TEST_P(AbsentEntry, AnswersTheNeutralResultAndAsksAgainNextTime) {
  const AbsentCase& c = GetParam();
  EXPECT_TRUE(c.callGivesAbsentResult());
  // One question per call: asking twice in a call would already give 2 here, and a null that was
  // kept would leave the second count at 1.
  EXPECT_EQ(resolver_probe::timesAsked(c.entry), 1);
  EXPECT_TRUE(c.callGivesAbsentResult());
  EXPECT_EQ(resolver_probe::timesAsked(c.entry), 2);
}

INSTANTIATE_TEST_SUITE_P(Wrappers, AbsentEntry, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AbsentCase>& info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores. The wrapper name fits; the entry name would not do,
                           // since some entries occur twice.
                           return std::string(info.param.wrapper);
                         });

TEST(AbsentStartupEntries, StartUpAsksOnceAndRegistersNothing) {
  resolver_probe::hideEverything();
  host::Runtime rt(host::Profile::modern());
  // Here the questions are cleared before the start, the reverse of the fixture's order, because
  // the start's own questions are what is counted.
  resolver_probe::forgetQuestions();
  resolver_probe::start(rt);

  EXPECT_EQ(resolver_probe::timesAsked("RegisterPluginVersion"), 1);
  EXPECT_EQ(resolver_probe::timesAsked("REALGetRBVersion"), 1);
  // A null answer is not kept, so each registration asks anew: 14 for classes and 12 for methods.
  // Adding a class or a global method to the plugin changes these numbers.
  EXPECT_EQ(resolver_probe::timesAsked("PluginRegisterClass"), 14);
  EXPECT_EQ(resolver_probe::timesAsked("PluginRegisterMethod"), 12);
  // The host has been told nothing: no class, no method, and the interface version is still 0.
  EXPECT_TRUE(rt.classes().empty());
  EXPECT_TRUE(rt.globalDeclarations().empty());
  EXPECT_EQ(rt.pluginInterfaceVersion(), 0);
}

}  // namespace
