// ATSUTabVXN: one tab stop of a text layout, its position a raw 16.16 number.
#include <cstddef>
#include <cstdint>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "layout/tab_objects.h"

namespace {

// The property table gives the host the offsets of these fields, so they are read and written
// without a getter or setter. A stop at 72 points has a Position of 72 * 65536 = 4718592.
struct TabBlock {
  int32_t Position;  // Fixed, passed through unconverted
  uint32_t Type;     // only the low 16 bits reach ATSUI
};
static_assert(offsetof(TabBlock, Type) == 4 && sizeof(TabBlock) == 8, "the tab block layout");

// Finds the block by its fixed distance from the start of the object, without a class lookup. The
// instance must not be null, which NewATSUTabVXN checks first.
TabBlock* NewTabBlock(REALobject instance) {
  return reinterpret_cast<TabBlock*>(reinterpret_cast<uint8_t*>(instance) +
                                     kREALInstanceDataOffset);
}

REALproperty ATSUTabProperties[] = {
    DirectProperty("Position", "integer", offsetof(TabBlock, Position)),
    DirectProperty("Type", "integer", offsetof(TabBlock, Type)),
};

REALconstant ATSUTabConstants[] = {
    {"kLeftTab = 0", 0, 0},
    {"kCenterTab = 1", 0, 0},
    {"kRightTab = 2", 0, 0},
};
static_assert(kATSULeftTab == 0 && kATSUCenterTab == 1 && kATSURightTab == 2,
              "the constants are ATSUI's tab types");

REALclassDefinition MakeTabClass() {
  REALclassDefinition definition = REALPlainClass("ATSUTabVXN", sizeof(TabBlock), /*flags=*/4);
  SetProperties(definition, ATSUTabProperties);
  SetConstants(definition, ATSUTabConstants);
  return definition;
}

}  // namespace

// Must stay below the property and constant tables: objects in one source file are initialised in
// order of definition, so the tables are ready when MakeTabClass uses them.
REALclassDefinition ATSUTabClass = MakeTabClass();

REALobject NewATSUTabVXN(ATSUTab tab) {
  REALobject instance = REALnewInstance("ATSUTabVXN");
  if (instance == nullptr) return nullptr;
  TabBlock* block = NewTabBlock(instance);
  block->Position = tab.tabPosition;
  block->Type = tab.tabType;
  return instance;
}

ATSUTab GetATSUTab(REALobject tab) {
  ATSUTab record{};
  if (tab == nullptr) return record;
  const TabBlock* block = REALGetClassData<TabBlock>(tab, ATSUTabClass);
  record.tabPosition = block->Position;
  // The mask keeps the low half of the program's integer: 65538 (0x10002) becomes 2, a right tab.
  record.tabType = static_cast<ATSUTabType>(block->Type & 0xFFFF);
  return record;
}
