// A host that cannot tell a memory block's size: run counts that cannot be
// checked against the blocks are refused; a layout without runs needs none.
#include <gtest/gtest.h>
#include <host/host.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <string>

namespace {

// Alone in its executable: the plugin never found the entry in another host.
TEST(UnsizedBlocks, RunsThatCannotBeCheckedAreRefused) {
  host::Runtime unsized{host::Profile::modern().without({"REALMemoryBlockGetSize"})};
  unsized.loadBundle(FONTSERVICES_BUNDLE_PATH);
  {
    host::Object style = unsized.create("ATSUStyleVXN");
    style.call("Create");
    const uint32_t handle = static_cast<uint32_t>(style.get("Handle").asInteger());
    const uint32_t length = 4;
    host::Object runs =
        unsized.makeMemoryBlock(std::string(reinterpret_cast<const char*>(&length), 4));
    host::Object styles =
        unsized.makeMemoryBlock(std::string(reinterpret_cast<const char*>(&handle), 4));
    host::Object layout = unsized.create("ATSUTextLayoutVXN");

    PlatformForceStatus("ATSUCreateTextLayoutWithTextPtr", 1, kATSUInvalidTextRangeErr);
    layout.call("CreateTextLayoutWithText", {"abcd", 0, 4, 4, 1, runs, styles});
    EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
    EXPECT_EQ(PlatformForcedCallsPending("ATSUCreateTextLayoutWithTextPtr"), 1) << "ATSUI asked";
    PlatformResetTestControls();

    layout.call("CreateTextLayoutWithText", {"abcd", 0, 4, 4, 0, runs, styles});
    EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
    EXPECT_EQ(layout.call("TextLength").asInteger(), 4);
  }
  EXPECT_EQ(unsized.live(), host::LiveCounts{});
}

}  // namespace
