/*
 * Asks the dynamic linker whether an address lies in a loaded object.
 */
#include "ats/callback_address.h"

#include <dlfcn.h>

namespace platform::ats {

bool isLoadedCode(const void* address) {
  Dl_info info;
  return dladdr(address, &info) != 0;
}

}  // namespace platform::ats
