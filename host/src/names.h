// Names in the host language (classes, members, parameters, keywords and type
// names) compare without regard to case. Only ASCII letters fold: any other
// byte, UTF-8 included, compares as it is, whatever the C locale says.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace host {

constexpr char foldCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

// The form under which a name is looked up.
inline std::string foldedName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), foldCase);
  return folded;
}

inline bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldCase(x) == foldCase(y);
         });
}

// For tables keyed by a name as the program spelled it.
struct NameHash {
  size_t operator()(std::string_view name) const {
    size_t hash = 2166136261u;  // FNV-1a over the folded name
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(foldCase(c))) * 16777619u;
    return hash;
  }
};
struct NameEqual {
  bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

}  // namespace host
