// The wrappers of the host's services against a host that offers every entry:
// the statically linked plugin code is started in a runtime and the wrappers
// are called directly, as the class code calls them.
#include <gtest/gtest.h>
#include <host/host.h>

#include <cstring>
#include <string>

#include "bridge/host_services.h"
#include "bridge/plugin_entry.h"
#include "host_references.h"

namespace {

// Starts the linked plugin code in a fresh runtime for each test, so that the wrappers have a host
// to call. After the test body nothing may be left alive, so each reference a wrapper hands out
// must be adopted by a facade object or unlocked by hand.
class HostServices : public testing::Test {
 protected:
  void SetUp() override { rt.start(&REALPluginMain); }
  void TearDown() override { EXPECT_EQ(rt.live(), host::LiveCounts{}); }

  host::Runtime rt{host::Profile::modern()};
};

TEST_F(HostServices, ObjectsAreMadeLockedAndUnlockedByTheHost) {
  // The raw reference is deliberately not adopted, because this test counts the locks itself: one
  // from creation, two after REALLockObject, then one, and at zero the object goes.
  REALobject metrics = REALnewInstance("ATSFontMetricsVXN");
  ASSERT_NE(metrics, nullptr);
  EXPECT_EQ(REALnewInstance("NoSuchClassVXN"), nullptr);

  REALLockObject(metrics);
  REALUnlockObject(metrics);
  EXPECT_EQ(rt.live().objects, 1) << "one lock given up, the creation lock remains";
  REALUnlockObject(metrics);
  EXPECT_EQ(rt.live().objects, 0);
}

TEST_F(HostServices, StringPropertiesAreSetByName) {
  // Adopting takes over the creation lock, so the facade object gives it up at the end of the
  // test.
  host::Object exception = adoptObject(REALnewInstance("RuntimeException"));
  ASSERT_FALSE(exception.isNil());
  host::String message = rt.makeString("out of glyphs");

  EXPECT_TRUE(REALSetPropValueString(asREALobject(exception), "Message", asREALstring(message)));
  EXPECT_EQ(exception.get("Message").asText(), "out of glyphs");
  EXPECT_FALSE(
      REALSetPropValueString(asREALobject(exception), "NoSuchProperty", asREALstring(message)));
}

// A class of the test's own that declares one event.
REALevent probeEvents[] = {{"Fired(value as integer) as integer", 0}};
// The definition points at probeEvents instead of copying it, so the array must live as long as
// the class is in use. It is also the record that the test later passes to look up a handler.
REALclassDefinition EventSourceProbeClass = [] {
  REALclassDefinition def = REALPlainClass("EventSourceProbe", 4);
  def.events = probeEvents;
  def.eventCount = 1;
  return def;
}();

TEST_F(HostServices, EventHandlersAreFoundByTheWordTheHostWroteIntoTheEventRecord) {
  // The class has to be registered before the runtime can create an object of it by name.
  MyREALRegisterClass(&EventSourceProbeClass);
  host::Object source = rt.create("EventSourceProbe");
  EXPECT_EQ(REALGetEventInstance(asREALobject(source), &probeEvents[0]), nullptr)
      << "no handler attached yet";

  int32_t received = 0;
  source.on("Fired", [&](host::Object&, const std::vector<host::Value>& args) {
    received = args.at(0).asInteger();
    return host::Value(received + 1);
  });
  REALproc handler = REALGetEventInstance(asREALobject(source), &probeEvents[0]);
  ASSERT_NE(handler, nullptr);
  // The cast must match the declared event: the object comes first, then the integer argument,
  // with an integer result. Nothing checks this when the code is compiled.
  auto fired = reinterpret_cast<int32_t (*)(REALobject, int32_t)>(handler);
  EXPECT_EQ(fired(asREALobject(source), 41), 42);
  EXPECT_EQ(received, 41);

  // Only the system-use word identifies the event, wherever the record lies.
  const REALevent copy = probeEvents[0];
  // The copy lies at another address but holds the same word, so a lookup that compared addresses
  // would fail here.
  EXPECT_EQ(REALGetEventInstance(asREALobject(source), &copy), handler);
}

TEST_F(HostServices, StringsAreBuiltConvertedAndReleasedByTheHost) {
  // The length is given in bytes: two letters, two characters of two bytes each and the final
  // letter make 7. The literal is split before the "e" because a hex escape would otherwise take
  // it in as another digit.
  host::String built =
      adoptString(originalREALBuildString("Gr\xC3\xBC\xC3\x9F"
                                          "e",
                                          7));
  ASSERT_FALSE(built.isNil());
  EXPECT_EQ(built.bytes(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");

  // This labels the bytes without changing them, so that the conversion below knows what it starts
  // from. Each two-byte character then shrinks to one MacRoman byte, and 7 bytes become 5.
  REALSetStringEncoding(asREALstring(built), host::encoding::kUTF8);
  EXPECT_EQ(REALGetStringEncoding(asREALstring(built)), host::encoding::kUTF8);

  host::String roman =
      adoptString(REALConvertString(asREALstring(built), host::encoding::kMacRoman));
  ASSERT_FALSE(roman.isNil());
  EXPECT_EQ(roman.bytes(),
            "Gr\x9F\xA7"
            "e");
  EXPECT_EQ(roman.encoding(), host::encoding::kMacRoman);

  // Counted after both strings exist, so that the lock and unlock must cancel out exactly.
  const int stringsBefore = rt.live().strings;
  REALLockString(asREALstring(roman));
  REALUnlockString(asREALstring(roman));
  EXPECT_EQ(rt.live().strings, stringsBefore);
}

TEST_F(HostServices, StringDataComesFromTheHostAndGoesBackToIt) {
  host::String text = rt.makeString("\xC3\xA9t\xC3\xA9", host::encoding::kUTF8);
  REALstringData data;
  ASSERT_TRUE(REALGetStringData(asREALstring(text), host::encoding::kUTF16, &data));
  EXPECT_EQ(rt.live().stringData, 1);
  EXPECT_EQ(data.encoding, host::encoding::kUTF16);
  // The length counts bytes, not characters: three UTF-16 units make 6, where the UTF-8 text had
  // 5. The bytes are then compared with memcmp because the text contains zeros.
  ASSERT_EQ(data.length, 6);
  EXPECT_EQ(std::memcmp(data.data, "\xE9\x00t\x00\xE9\x00", 6), 0);

  // The data is a separate loan from the host, counted apart from the string, and has to be given
  // back even though the string lives on.
  REALDisposeStringData(&data);
  EXPECT_EQ(rt.live().stringData, 0);

  EXPECT_FALSE(REALGetStringData(nullptr, host::encoding::kUTF16, &data));
}

TEST_F(HostServices, MemoryBlocksReportTheirBytesAndSize) {
  host::Object block = adoptObject(REALNewMemoryBlockOriginal(12));
  ASSERT_FALSE(block.isNil());
  EXPECT_EQ(REALMemoryBlockGetSize(asREALmemoryBlock(block)), 12);
  auto* bytes = static_cast<uint8_t*>(REALMemoryBlockGetPtr(asREALmemoryBlock(block)));
  // The pointer must lead to the block's own memory and not to a copy, which the write to the last
  // of the 12 bytes then confirms from the other side.
  ASSERT_EQ(bytes, block.memoryBlockData());
  bytes[11] = 0x5A;
  EXPECT_EQ(block.memoryBlockData()[11], 0x5A);

  host::Object notABlock = rt.create("ATSFontMetricsVXN");
  // An object of another class gives -1 and not 0, so that it cannot be confused with an empty
  // block.
  EXPECT_EQ(REALMemoryBlockGetSize(asREALmemoryBlock(notABlock)), -1) << "size unknown";
  EXPECT_EQ(REALMemoryBlockGetPtr(asREALmemoryBlock(notABlock)), nullptr);
}

TEST_F(HostServices, ObjectArraysAreCreatedEmptyAndFilledThroughTheInsertProcedure) {
  // An upper bound of -1 means no elements, since the bound is the last valid index.
  host::Object array = adoptObject(REALCreateArrayObject(-1));
  ASSERT_FALSE(array.isNil());
  EXPECT_EQ(REALGetArrayUBound(asREALarray(array)), -1);

  host::Object first = rt.create("ATSFontMetricsVXN");
  host::Object second = rt.create("ATSFontMetricsVXN");
  REALInsertArrayValue(asREALarray(array), 0, asREALobject(first));
  // Inserting at 0 again moves the first object up to index 1, so the second one must be found at
  // 0 and the upper bound becomes 1.
  REALInsertArrayValue(asREALarray(array), 0, asREALobject(second));
  EXPECT_EQ(REALGetArrayUBound(asREALarray(array)), 1);
  EXPECT_EQ(array.arrayUBound(), 1);

  host::Object atZero = adoptObject(REALGetArrayObject(asREALarray(array), 0));
  EXPECT_EQ(atZero.header(), second.header());
  // Index 2 lies just past the upper bound of 1 and gives null.
  EXPECT_EQ(REALGetArrayObject(asREALarray(array), 2), nullptr);
}

TEST_F(HostServices, ArrayWithoutAnInsertProcedureGetsNothingInserted) {
  // The host has insert procedures for object arrays only.
  constexpr REALArrayType kIntegerArray = 2;
  host::Object integers = adoptObject(REALCreateArray(kIntegerArray, -1));
  ASSERT_FALSE(integers.isNil());
  host::Object metrics = rt.create("ATSFontMetricsVXN");

  REALInsertArrayValueObject(asREALarray(integers), 0, asREALobject(metrics));
  // The bound is still -1: the insertion is dropped without a sign to the caller, who can notice
  // it only by checking the array.
  EXPECT_EQ(REALGetArrayUBound(asREALarray(integers)), -1);
}

}  // namespace
