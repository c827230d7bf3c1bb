// Wrappers of the host's folder item entries.
#include "bridge/host_entries.h"
#include "bridge/host_services.h"

REALfolderItem REALFolderItemFromFSSpec(const FSSpec* location) {
  static REALfolderItem (*pFolderItemFromFSSpec)(const FSSpec*);
  auto entry = REALCachedHostEntry(pFolderItemFromFSSpec, "FolderItemFromFSSpec");
  return entry != nullptr ? entry(location) : nullptr;
}

bool REALFSSpecFromFolderItem(FSSpec* location, REALfolderItem item) {
  // Booleans of the host are read from the low byte only.
  static uint8_t (*pFSSpecFromFolderItem)(FSSpec*, REALfolderItem);
  auto entry = REALCachedHostEntry(pFSSpecFromFolderItem, "REALFSSpecFromFolderItem");
  return entry != nullptr && entry(location, item) != 0;
}
