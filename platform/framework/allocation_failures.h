// Where the platform's allocations ask whether the test controls want them to
// fail (PlatformFailAllocation).
#pragma once

namespace platform::framework {

// True for the allocation that a test armed to fail on this thread.
bool allocationShouldFail();

}  // namespace platform::framework

#include <new>

#include <MacTypes.h>

namespace platform {

// The status of call(), or memFullErr when it ran out of memory: for the
// published calls, whose callers see a status, never an exception.
template <typename Call>
OSStatus statusOrMemFull(Call&& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return memFullErr;
  }
}

}  // namespace platform
