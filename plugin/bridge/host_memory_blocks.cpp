// Wrappers of the host's memory block entries.
#include "bridge/host_entries.h"
#include "bridge/host_services.h"

// Null when the entry is missing, so callers must check before using the block.
REALmemoryBlock REALNewMemoryBlockOriginal(int32_t size) {
  static REALmemoryBlock (*pNewMemoryBlock)(int32_t);
  auto entry = REALCachedHostEntry(pNewMemoryBlock, "newMemoryBlock");
  return entry != nullptr ? entry(size) : nullptr;
}

// Null when the entry is missing.
void* REALMemoryBlockGetPtr(REALmemoryBlock block) {
  static void* (*pMemoryBlockGetPtr)(REALmemoryBlock);
  auto entry = REALCachedHostEntry(pMemoryBlockGetPtr, "memoryBlockGetPtr");
  return entry != nullptr ? entry(block) : nullptr;
}

int32_t REALMemoryBlockGetSize(REALmemoryBlock block) {
  static int32_t (*pMemoryBlockGetSize)(REALmemoryBlock);
  auto entry = REALCachedHostEntry(pMemoryBlockGetSize, "REALMemoryBlockGetSize");
  // A missing entry gives -1 rather than 0, which keeps it distinct from the size of an empty
  // block.
  return entry != nullptr ? entry(block) : -1;
}
