/*
 * Holds the resolver; while it is null, each lookup yields null.
 */
#include "bridge/host_entries.h"

REALResolver gResolver = nullptr;

void* REALLookupHostEntry(const char* entryName) {
  return gResolver != nullptr ? gResolver(entryName) : nullptr;
}
