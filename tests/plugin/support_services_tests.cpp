// The plugin's runtime services: exceptions, memory blocks, heap blocks, object
// lists, the late-bound Font Manager functions and wrapped CF objects.
#include <gtest/gtest.h>
#include <host/host.h>

#include <PlatformTestControls.h>

#include <cstring>
#include <vector>

#include "bridge/host_services.h"
#include "bridge/plugin_entry.h"
#include "host_references.h"
#include "support/runtime_services.h"

namespace {

// Starts the plugin in a host runtime and checks after each test that nothing is left alive. Tests
// must drop their object handles and CF references before TearDown, which compares host counts
// with zero and CF objects with the number taken before the plugin started.
class SupportServices : public testing::Test {
 protected:
  SupportServices() { rt.start(&REALPluginMain); }
  void TearDown() override {
    PlatformResetTestControls();
    EXPECT_EQ(rt.live(), host::LiveCounts{});
    EXPECT_EQ(PlatformLiveObjectCount("CF"), liveCFObjects);
  }
  // The exception the plugin raised, as the program would see it.
  std::string PendingException() {
    // rethrowPending returns normally when nothing is pending, and the result is then the empty
    // string.
    try {
      rt.rethrowPending();
    } catch (const host::HostException& e) {
      return e.className() + ": " + e.message();
    }
    return "";
  }
  int32_t RefCount(const host::Object& object) {
    int32_t refs;
    // The reference count is read from the first four bytes of the object's header, so this
    // depends on that layout.
    std::memcpy(&refs, object.header(), sizeof refs);
    return refs;
  }
  host::Runtime rt;
  // CF objects alive before the test; the framework bundle, once loaded, stays.
  UInt32 liveCFObjects = PlatformLiveObjectCount("CF");
};

TEST_F(SupportServices, RaisedExceptionsFallBackToRuntimeException) {
  RaiseException("NilObjectException", "no block", 0x600);
  EXPECT_EQ(PendingException(), "NilObjectException: no block");
  // An unknown class name keeps its message and changes only the class; a null message becomes an
  // empty text.
  RaiseException("NoSuchException", "lost class", 0x600);
  EXPECT_EQ(PendingException(), "RuntimeException: lost class");
  RaiseException("RuntimeException", nullptr, 0x600);
  EXPECT_EQ(PendingException(), "RuntimeException: ");
}

TEST_F(SupportServices, MemoryBlocksCopyTheBytes) {
  const char bytes[] = "\x01\x02\x03";
  host::Object block = adoptObject(REALBuildMemoryblock(bytes, 3));
  ASSERT_FALSE(block.isNil());
  EXPECT_EQ(block.memoryBlockSize(), 3);
  EXPECT_EQ(std::memcmp(block.memoryBlockData(), bytes, 3), 0);
  // Zero or negative sizes and a null source give a null block without raising, unlike a size
  // above the limit, which raises OutOfMemoryException.
  EXPECT_EQ(REALBuildMemoryblock(bytes, 0), nullptr);
  EXPECT_EQ(REALBuildMemoryblock(bytes, -5), nullptr);
  EXPECT_EQ(REALBuildMemoryblock(nullptr, 3), nullptr);
  EXPECT_EQ(PendingException(), "") << "refusals raise nothing";
}

TEST_F(SupportServices, MemoryBlocksAboveTheLargestSizeRaiseOutOfMemory) {
  // 0x7FFFFFF is 134217727, the largest size accepted, and its last byte has index 0x7FFFFFE. One
  // more, 0x8000000, is the 134217728 named in the exception's message.
  std::vector<char> largest(0x7FFFFFF, '\x5A');
  host::Object block = adoptObject(REALBuildMemoryblock(largest.data(), 0x7FFFFFF));
  ASSERT_FALSE(block.isNil()) << "0x7FFFFFF bytes are asked of the host";
  EXPECT_EQ(block.memoryBlockData()[0x7FFFFFE], '\x5A');
  // Frees both large buffers before the refusal is tried.
  block = host::Object();
  largest.clear();
  largest.shrink_to_fit();
  // Only one byte backs the oversized request, so the size has to be refused before the source is
  // read.
  char one = 0;
  EXPECT_EQ(REALBuildMemoryblock(&one, 0x8000000), nullptr);
  EXPECT_EQ(PendingException(),
            "OutOfMemoryException: Failed to allocate a memoryblock with 134217728 bytes in size.");
}

TEST_F(SupportServices, HeapBlocksAreZeroedWithinTheirBounds) {
  EXPECT_EQ(AllocateClearMemory(0), nullptr);
  EXPECT_EQ(AllocateClearMemory(-1), nullptr);
  // 0x80000000 is one past the largest 32-bit signed value; the int64_t keeps it positive, so this
  // tests the upper bound and not the negative case again.
  EXPECT_EQ(AllocateClearMemory(int64_t{0x80000000}), nullptr);
  auto* byte = static_cast<unsigned char*>(AllocateClearMemory(1));
  ASSERT_NE(byte, nullptr);
  EXPECT_EQ(*byte, 0);
  FreeMemoryNow(byte);
  FreeMemoryNow(nullptr);
}

TEST_F(SupportServices, ListsKeepOrderAndALockPerNode) {
  MyList list = nullptr;
  // Appending null reports false and leaves the list head null, so no empty node is made.
  EXPECT_FALSE(MyListAppend(list, nullptr));
  EXPECT_EQ(list, nullptr);
  std::vector<host::Object> objects;
  for (int i = 0; i < 3; ++i) objects.push_back(rt.create("ATSFontMetricsVXN"));
  for (const host::Object& o : objects) ASSERT_TRUE(MyListAppend(list, asREALobject(o)));
  EXPECT_EQ(MyListCount(list), 3);
  EXPECT_EQ(MyListCount(nullptr), 0);
  MyListData* node = list;
  for (const host::Object& o : objects) {
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->object, asREALobject(o));
    EXPECT_EQ(RefCount(o), 2) << "the program's reference and the node's";
    // The next pointer must be read before the node is freed. Unlocking gives back the node's own
    // reference; without it the object would outlive the vector and TearDown would find it alive.
    MyListData* next = node->next;
    REALUnlockObject(node->object);
    FreeMemoryNow(node);
    node = next;
  }
}

TEST_F(SupportServices, FontManagerFunctionsAreFoundInTheFramework) {
  // Without the frameworks folder nothing is found, and each call tries again.
  PlatformForceStatus("FSFindFolder", 2, -43);
  FMFont font = 0;
  FMFontStyle style = 0;
  // Two lookups are forced to fail, one for each of these calls. The next call gets past the
  // folder lookup, which shows that a failure isn't remembered.
  EXPECT_EQ(FMGetFontFromFontFamilyInstance(1, 0, &font, &style), -1);
  EXPECT_EQ(FMGetATSFontRefFromFont(1), 0u);
  // Found now: the framework's own answer for a family it does not have.
  EXPECT_NE(FMGetFontFromFontFamilyInstance(12345, 0, &font, &style), -1);
  EXPECT_EQ(FMGetATSFontRefFromFont(0), 0u);
  // The framework bundle stays loaded for the life of the process.
  liveCFObjects += 1;
}

TEST_F(SupportServices, CFObjectsAreWrappedInTheCompanionsClass) {
  rt.loadBundle(COMPANION_BUNDLE_PATH);
  CFStringRef name = CFStringCreateWithCString(nullptr, "Deja\xC3\xA9", kCFStringEncodingUTF8);
  host::Object wrapped = adoptObject(NewCFObjectVXN(name, "CFStringVXN"));
  ASSERT_FALSE(wrapped.isNil());
  EXPECT_EQ(wrapped.get("Text").asText(), "Deja\xC3\xA9");
  CFRelease(name);
  EXPECT_EQ(wrapped.get("Text").asText(), "Deja\xC3\xA9") << "the object holds its own reference";
  wrapped = host::Object();
  // Both references are gone by now: the test's through CFRelease and the wrapper's with its
  // object, so the count is back at its starting value.
  EXPECT_EQ(PlatformLiveObjectCount("CF"), liveCFObjects) << "the companion released it";

  CFStringRef other = CFStringCreateWithCString(nullptr, "x", kCFStringEncodingUTF8);
  // Taken before the refusals, so an instance that was created and then rejected would show as a
  // higher count. The refusals must not keep a reference to the CFString either, since the test
  // releases it just once.
  const int objects = rt.live().objects;
  EXPECT_EQ(NewCFObjectVXN(other, "ATSFontMetricsVXN"), nullptr) << "no wrapper tag";
  EXPECT_EQ(NewCFObjectVXN(other, "NoSuchClass"), nullptr);
  EXPECT_EQ(rt.live().objects, objects) << "the refused instance is not kept";
  EXPECT_EQ(NewCFObjectVXN(nullptr, "CFStringVXN"), nullptr);
  CFRelease(other);
}

}  // namespace
