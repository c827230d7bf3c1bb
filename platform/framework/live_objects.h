// Counts of live platform objects by kind, read by PlatformLiveObjectCount.
// Each kind of object ticks its counter up when an object is made and down
// when it is destroyed.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// The counter of the kind ("CFString", "ATSUStyle", ...), made on first use
// and never destroyed, so objects that die late in the process still reach it.
std::atomic<uint32_t>& liveObjectCounter(const char* kind);

}  // namespace platform
