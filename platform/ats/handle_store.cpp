/*
 * Numbers stores from 1, so serial 0 marks an empty recent place.
 */
#include "ats/handle_store.h"

namespace platform::ats {

uint32_t freshStoreSerial() {
  static std::atomic<uint32_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace platform::ats
