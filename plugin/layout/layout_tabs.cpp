// ATSUTextLayoutVXN's tab stops, as arrays of ATSUTabVXN objects.
#include <algorithm>
#include <cstdint>

#include "bridge/host_services.h"
#include "layout/tab_objects.h"
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "support/runtime_services.h"

namespace layout_members {
namespace {

static_assert(sizeof(ATSUTab) == 6, "tab records have a stride of 6 bytes");

constexpr int32_t kFewestTabsAsked = 10;
constexpr int64_t kSpareTabBytes = 10;

ATSUTab* AllocateTabs(int64_t count) {
  return static_cast<ATSUTab*>(
      AllocateClearMemory(count * static_cast<int64_t>(sizeof(ATSUTab)) + kSpareTabBytes));
}

// The layout's tab stops into a buffer of room records, asking once more with
// a buffer that holds them all when there are more. Null on failure, with the
// status in Lasterror (kNoServiceCall when no buffer could be had).
ATSUTab* ReadTabs(TextLayoutBlock* layout, ItemCount room, ItemCount* count) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ATSUTab* tabs = AllocateTabs(room);
    if (tabs == nullptr) {
      layout->Lasterror = kNoServiceCall;
      return nullptr;
    }
    *count = 0;
    layout->Lasterror = ATSUGetTabArray(LayoutHandle(layout), room, tabs, count);
    if (layout->Lasterror != noErr) {
      FreeMemoryNow(tabs);
      return nullptr;
    }
    if (*count <= room) return tabs;
    FreeMemoryNow(tabs);
    room = *count;
  }
  // The stops kept growing between the two asks: nothing trustworthy to read.
  layout->Lasterror = kNoServiceCall;
  return nullptr;
}

}  // namespace

REALarray rbATSUGetTabArray(REALobject instance, int32_t maxTabCount) {
  REALarray result = REALCreateArrayObject(-1);
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  const int32_t room = std::max(maxTabCount, kFewestTabsAsked);
  if (layout->Handle == 0) return result;
  ItemCount count = 0;
  ATSUTab* tabs = ReadTabs(layout, static_cast<ItemCount>(room), &count);
  if (tabs == nullptr) return result;
  for (ItemCount i = 0; i < count; ++i) {
    REALobject tab = NewATSUTabVXN(tabs[i]);
    REALInsertArrayValue(result, static_cast<int32_t>(i), tab);
    if (tab != nullptr) REALUnlockObject(tab);
  }
  FreeMemoryNow(tabs);
  return result;
}

void rbATSUSetTabArray(REALobject instance, REALarray tabs) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  if (layout->Handle == 0 || tabs == nullptr) return;
  const int32_t count = REALGetArrayUBound(tabs) + 1;
  if (count < 0) return;
  ATSUTab* records = AllocateTabs(count);
  if (records == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    REALobject tab = REALGetArrayObject(tabs, i);
    records[i] = GetATSUTab(tab);
    if (tab != nullptr) REALUnlockObject(tab);
  }
  layout->Lasterror = ATSUSetTabArray(LayoutHandle(layout), records, static_cast<ItemCount>(count));
  FreeMemoryNow(records);
}

}  // namespace layout_members
