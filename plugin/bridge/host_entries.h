// Looking up the host's entry points by name through the resolver that the
// host handed to the plugin at start-up.
#pragma once

typedef void* (*REALResolver)(const char* entryName);

// The host's resolver; null until start-up stores it.
extern REALResolver gResolver;

// The host's answer for one entry name, or null when it has none (or before
// start-up).
void* REALLookupHostEntry(const char* entryName);

// Fills a wrapper's cache word on first use. A null answer is kept as null, so
// the host is asked again on the next call: an entry found later is still used.
template <typename Entry>
Entry REALCachedHostEntry(Entry& cache, const char* entryName) {
  if (cache == nullptr) cache = reinterpret_cast<Entry>(REALLookupHostEntry(entryName));
  return cache;
}
