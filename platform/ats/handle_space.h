// Numbers for the references of one kind: nonzero, 32-bit, drawn from the
// kind's own range and never handed out twice while the process lives, so a
// stale or foreign reference is recognised instead of resolving to something
// else.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform::ats {

class HandleSpace {
 public:
  constexpr HandleSpace(uint32_t first, uint32_t last) : next_(first), last_(last) {}
  HandleSpace(const HandleSpace&) = delete;
  HandleSpace& operator=(const HandleSpace&) = delete;

  // A fresh number, or 0 once the range is used up.
  uint32_t allocate();

 private:
  std::atomic<uint32_t> next_;
  const uint32_t last_;
};

// The ranges of the catalogue's kinds. Family numbers stay below 0x8000 so that
// the Font Manager, which carries them as a signed 16-bit FMFontFamily, reaches
// the same family.
namespace handle_ranges {
constexpr uint32_t kFamilyFirst = 0x00000001, kFamilyLast = 0x00007FFF;
constexpr uint32_t kFontFirst = 0x00010000, kFontLast = 0x3FFFFFFF;
constexpr uint32_t kContainerFirst = 0x40000000, kContainerLast = 0x4FFFFFFF;
constexpr uint32_t kFontIteratorFirst = 0x50000000, kFontIteratorLast = 0x57FFFFFF;
constexpr uint32_t kFamilyIteratorFirst = 0x58000000, kFamilyIteratorLast = 0x5FFFFFFF;
constexpr uint32_t kSubscriptionFirst = 0x60000000, kSubscriptionLast = 0x6FFFFFFF;
}  // namespace handle_ranges

}  // namespace platform::ats
