#include <cstring>

#include "bridge/host_services.h"
#include "support/runtime_services.h"

namespace {

// 'RBCF' in the block of a class that wraps CoreFoundation objects.
constexpr uint32_t kCFWrapperTag = 0x52424346;
constexpr int kBlockOffset = 24;
constexpr int kTagOffset = 8;

}  // namespace

REALobject NewCFObjectVXN(CFTypeRef object, const char* className) {
  if (object == nullptr) return nullptr;
  REALobject instance = REALnewInstance(className);
  if (instance == nullptr) return nullptr;
  char* block = reinterpret_cast<char*>(instance) + kBlockOffset;
  uint32_t tag;
  std::memcpy(&tag, block + kTagOffset, sizeof tag);
  if (tag != kCFWrapperTag) {
    // Not a wrapper class: the instance is given up again rather than leaked.
    REALUnlockObject(instance);
    return nullptr;
  }
  CFTypeRef retained = CFRetain(object);
  std::memcpy(block, &retained, sizeof retained);
  return instance;
}
