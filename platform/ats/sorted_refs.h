// Indexes from a key to the references that have it, each list kept in
// ascending order so that its front is the oldest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::ats {

template <class Index, class Key>
void insertRef(Index& index, const Key& key, uint32_t ref) {
  std::vector<uint32_t>& refs = index[key];
  refs.insert(std::upper_bound(refs.begin(), refs.end(), ref), ref);
}

template <class Index, class Key>
void eraseRef(Index& index, const Key& key, uint32_t ref) {
  auto found = index.find(key);
  if (found == index.end()) return;
  std::vector<uint32_t>& refs = found->second;
  auto at = std::lower_bound(refs.begin(), refs.end(), ref);
  if (at != refs.end() && *at == ref) refs.erase(at);
  if (refs.empty()) index.erase(found);
}

template <class Index, class Key>
uint32_t firstRef(const Index& index, const Key& key) {
  auto found = index.find(key);
  return found == index.end() ? 0 : found->second.front();
}

}  // namespace platform::ats
