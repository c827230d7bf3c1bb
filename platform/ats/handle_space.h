// Numbers for the references of one kind: nonzero, 32-bit, drawn from the
// kind's own range and never handed out twice while the process lives, so a
// stale or foreign reference is recognised instead of resolving to something
// else.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform::ats {

// The numbers one kind draws from, first and last included.
struct HandleRange {
  uint32_t first;
  uint32_t last;
};

class HandleSpace {
 public:
  constexpr explicit HandleSpace(HandleRange range) : next_(range.first), last_(range.last) {}
  HandleSpace(const HandleSpace&) = delete;
  HandleSpace& operator=(const HandleSpace&) = delete;

  // A fresh number, or 0 once the range is used up.
  uint32_t allocate();

 private:
  std::atomic<uint32_t> next_;
  const uint32_t last_;
};

// Every kind's range, apart from every other kind's, so that a reference of
// one kind is never taken for one of another (a style handle given as a font
// ID, say). Family numbers stay below 0x8000 so that the Font Manager, which
// carries them as a signed 16-bit FMFontFamily, reaches the same family.
// Core Foundation references are addresses of their objects, not numbers from
// here.
namespace handle_ranges {
constexpr HandleRange kFamilies{0x00000001, 0x00007FFF};
constexpr HandleRange kFonts{0x00010000, 0x3FFFFFFF};
constexpr HandleRange kContainers{0x40000000, 0x4FFFFFFF};
constexpr HandleRange kFontIterators{0x50000000, 0x57FFFFFF};
constexpr HandleRange kFamilyIterators{0x58000000, 0x5FFFFFFF};
constexpr HandleRange kSubscriptions{0x60000000, 0x6FFFFFFF};
constexpr HandleRange kStyles{0x70000000, 0x73FFFFFF};
constexpr HandleRange kLayouts{0x74000000, 0x77FFFFFF};
constexpr HandleRange kContexts{0x78000000, 0x7BFFFFFF};
constexpr HandleRange kColourSpaces{0x7C000000, 0x7CFFFFFF};
constexpr HandleRange kColours{0x7D000000, 0x7DFFFFFF};

constexpr HandleRange kAll[] = {kFamilies,        kFonts,         kContainers, kFontIterators,
                                kFamilyIterators, kSubscriptions, kStyles,     kLayouts,
                                kContexts,        kColourSpaces,  kColours};

// In ascending order, each nonempty, above the one before it and above 0,
// the null reference.
constexpr bool disjoint() {
  uint32_t floor = 0;
  for (const HandleRange& range : kAll) {
    if (range.first <= floor || range.last < range.first) return false;
    floor = range.last;
  }
  return true;
}
static_assert(disjoint(), "handle ranges overlap");
}  // namespace handle_ranges

}  // namespace platform::ats
