/*
 * Wraps the C heap with a size check, and copies raw bytes into host memory blocks. A host block
 * that cannot be had is reported by raising an exception as well as returning null.
 */
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bridge/host_services.h"
#include "support/runtime_services.h"
#include "support/string_views.h"

namespace {

// That is 134,217,727 bytes; longer data goes straight to the exception without asking the host
// for a block.
constexpr int32_t kLargestMemoryBlock = 0x7FFFFFF;
constexpr int64_t kLargestHeapBlock = 0x7FFFFFFF;
constexpr size_t kMessageBufferSize = 200;

}  // namespace

void* AllocateClearMemory(int64_t size) {
  if (size < 1 || size > kLargestHeapBlock) return nullptr;
  return std::calloc(1, static_cast<size_t>(size));
}

void FreeMemoryNow(void* block) {
  std::free(block);
}

REALmemoryBlock REALBuildMemoryblock(const void* data, int32_t length) {
  if (data == nullptr || length <= 0) return nullptr;
  if (length <= kLargestMemoryBlock) {
    if (REALmemoryBlock block = REALNewMemoryBlockOriginal(length)) {
      void* bytes = REALMemoryBlockGetPtr(block);
      if (bytes == nullptr) {
        // A block without data is no use to anyone; it is not leaked either.
        REALUnlockObject(reinterpret_cast<REALobject>(block));
        // This null comes without an exception, unlike the one at the end, so callers must test
        // the result itself.
        return nullptr;
      }
      std::memcpy(bytes, data, static_cast<size_t>(length));
      return block;
    }
  }
  char message[kMessageBufferSize] = {};
  std::snprintf(message, sizeof message - 1,
                "Failed to allocate a memoryblock with %" PRId64 " bytes in size.",
                static_cast<int64_t>(length));
  RaiseException("OutOfMemoryException", message, kREALASCIIEncoding);
  return nullptr;
}
