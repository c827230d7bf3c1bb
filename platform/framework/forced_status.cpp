// The registry behind PlatformForceStatus: per operation, calls to let through
// and then calls to fail with a status.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include <PlatformTestControls.h>

namespace {

struct Forcing {
  int skip = 0;
  int count = 0;
  OSStatus status = noErr;
};

std::mutex gMutex;
// The transparent comparison lets find() take a C string without building a std::string.
std::map<std::string, Forcing, std::less<>> gForcings;
// Lets every operation skip the lock while nothing is armed.
std::atomic<bool> gAnyArmed{false};

// Call with gMutex held after each change of the map, or the flag and the map disagree.
void updateArmed() {
  gAnyArmed.store(!gForcings.empty(), std::memory_order_release);
}

}  // namespace

extern "C" void PlatformForceStatusAfter(const char* operation, int skip, int count,
                                         OSStatus status) {
  if (operation == nullptr) return;
  std::lock_guard<std::mutex> lock(gMutex);
  if (count <= 0) {
    gForcings.erase(operation);
  } else {
    // Arming again replaces what was left of the earlier arming; a negative skip counts as 0.
    gForcings[operation] = Forcing{skip > 0 ? skip : 0, count, status};
  }
  updateArmed();
}

extern "C" void PlatformForceStatus(const char* operation, int count, OSStatus status) {
  PlatformForceStatusAfter(operation, 0, count, status);
}

// Adds the calls still to be let through to those still to fail, so 0 means spent or not armed.
extern "C" int PlatformForcedCallsPending(const char* operation) {
  if (operation == nullptr) return 0;
  std::lock_guard<std::mutex> lock(gMutex);
  auto found = gForcings.find(operation);
  return found == gForcings.end() ? 0 : found->second.skip + found->second.count;
}

extern "C" OSStatus PlatformForcedStatus(const char* operation) {
  if (operation == nullptr || !gAnyArmed.load(std::memory_order_acquire)) return noErr;
  std::lock_guard<std::mutex> lock(gMutex);
  auto found = gForcings.find(operation);
  if (found == gForcings.end()) return noErr;
  Forcing& forcing = found->second;
  // Armed with skip 1 and count 2, the first call gets noErr, the next two get the status and the
  // fourth gets noErr again.
  if (forcing.skip > 0) {
    --forcing.skip;
    return noErr;
  }
  // Copied first, because erasing the entry destroys what forcing refers to.
  const OSStatus status = forcing.status;
  if (--forcing.count == 0) {
    gForcings.erase(found);
    updateArmed();
  }
  return status;
}

extern "C" void PlatformResetTestControls(void) {
  std::lock_guard<std::mutex> lock(gMutex);
  gForcings.clear();
  updateArmed();
}
