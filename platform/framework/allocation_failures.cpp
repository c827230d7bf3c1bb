// The countdown behind PlatformFailAllocation: per thread, allocations to let
// through before the one that fails. Every allocation of the platform asks
// allocationShouldFail(); while no thread is armed, that is one relaxed load.
#include <atomic>

#include <PlatformTestControls.h>

#include "framework/allocation_failures.h"

namespace {

std::atomic<int> gArmedThreads{0};
thread_local int tCountdown = 0;  // 0: not armed; 1: the next allocation fails

void disarm() {
  if (tCountdown != 0) gArmedThreads.fetch_sub(1, std::memory_order_relaxed);
  tCountdown = 0;
}

}  // namespace

namespace platform::framework {

bool allocationShouldFail() {
  if (gArmedThreads.load(std::memory_order_relaxed) == 0 || tCountdown == 0) return false;
  if (--tCountdown != 0) return false;
  gArmedThreads.fetch_sub(1, std::memory_order_relaxed);
  return true;
}

}  // namespace platform::framework

extern "C" void PlatformFailAllocation(int nth) {
  disarm();
  if (nth <= 0) return;
  tCountdown = nth;
  gArmedThreads.fetch_add(1, std::memory_order_relaxed);
}

extern "C" Boolean PlatformAllocationFailurePending(void) {
  return tCountdown != 0;
}
