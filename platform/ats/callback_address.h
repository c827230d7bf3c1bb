// Callbacks handed to the catalogue are called on its own threads and during
// its walks. An address that lies in no loaded program or library is not a
// function, and is refused rather than called.
#pragma once

namespace platform::ats {

bool isLoadedCode(const void* address);

template <class Function>
bool isCallable(Function* function) {
  return function != nullptr && isLoadedCode(reinterpret_cast<const void*>(function));
}

}  // namespace platform::ats
