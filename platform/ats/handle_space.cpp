/*
 * Draws numbers in ascending order by compare-and-swap, leaving the counter untouched once it has
 * passed the last.
 */
#include "ats/handle_space.h"

namespace platform::ats {

uint32_t HandleSpace::allocate() {
  uint32_t number = next_.load(std::memory_order_relaxed);
  do {
    if (number == 0 || number > last_) return 0;
  } while (!next_.compare_exchange_weak(number, number + 1, std::memory_order_relaxed));
  return number;
}

}  // namespace platform::ats
