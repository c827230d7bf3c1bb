#include "files/fsspec_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include <CoreFoundation/CFString.h>
#include <TextEncodingConversion.h>

#include "files/path_names.h"

namespace platform::files {
namespace {

constexpr size_t kMaxSpecName = 63;
constexpr size_t kMaxLeaf = 255;     // NAME_MAX
constexpr size_t kMaxExtension = 5;  // longer endings are not kept in a short name

using NameKey = std::tuple<FSVolumeRefNum, SInt32, std::string>;

struct ShortNames {
  std::mutex mutex;
  std::map<NameKey, std::string> leafOfName;  // (volume, directory, short name) -> leaf
  std::map<NameKey, std::string> nameOfLeaf;  // (volume, directory, leaf) -> short name
  unsigned serial = 0;
};

ShortNames& shortNames() {
  static ShortNames* const instance = new ShortNames;  // names stay valid until exit
  return *instance;
}

// POSIX and HFS swap ':' and '/': neither may appear in a name of the other.
std::string swapSeparators(std::string text) {
  for (char& c : text) {
    if (c == ':') {
      c = '/';
    } else if (c == '/') {
      c = ':';
    }
  }
  return text;
}

// The MacRoman form of the leaf when it fits and converts back unchanged.
std::optional<std::string> macRomanName(const std::string& leaf) {
  const std::string hfs = swapSeparators(leaf);
  std::optional<std::string> roman =
      encodings::convert(hfs, kCFStringEncodingUTF8, kCFStringEncodingMacRoman);
  if (!roman || roman->size() > kMaxSpecName) return std::nullopt;
  if (encodings::convert(*roman, kCFStringEncodingMacRoman, kCFStringEncodingUTF8) != hfs) {
    return std::nullopt;
  }
  return roman;
}

bool isPlainASCII(char c) {
  return c > ' ' && c < 0x7F && c != ':' && c != '/' && c != '#';
}

// ".ext" when the leaf ends in a short ASCII extension, else "".
std::string extensionOf(const std::string& leaf) {
  const size_t dot = leaf.rfind('.');
  if (dot == std::string::npos || dot == 0 || leaf.size() - dot - 1 > kMaxExtension ||
      leaf.size() - dot - 1 == 0) {
    return "";
  }
  const std::string extension = leaf.substr(dot);
  const bool plain = std::all_of(extension.begin() + 1, extension.end(), isPlainASCII);
  return plain ? extension : "";
}

std::string shortName(const std::string& leaf, unsigned serial) {
  const std::string extension = extensionOf(leaf);
  char tag[16];
  std::snprintf(tag, sizeof tag, "#%X", serial);
  const size_t room = kMaxSpecName - extension.size() - std::strlen(tag);
  std::string start;
  for (size_t i = 0; i < leaf.size() - extension.size() && start.size() < room; ++i) {
    if (isPlainASCII(leaf[i])) start += leaf[i];
  }
  return start + tag + extension;
}

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

void setPascal(const std::string& text, Str63 name) {
  name[0] = static_cast<unsigned char>(text.size());
  std::memcpy(name + 1, text.data(), text.size());
}

}  // namespace

void specNameOf(const DirectoryRef& parent, const std::string& parentPath, const std::string& leaf,
                Str63 name) {
  ShortNames& names = shortNames();
  std::lock_guard<std::mutex> lock(names.mutex);
  // A leaf that fits keeps its name, unless a short name already stands for
  // another leaf there (a file created later with that very name).
  if (std::optional<std::string> roman = macRomanName(leaf)) {
    auto taken = names.leafOfName.find(NameKey{parent.vRefNum, parent.dirID, *roman});
    if (taken == names.leafOfName.end() || taken->second == leaf) return setPascal(*roman, name);
  }
  const NameKey leafKey{parent.vRefNum, parent.dirID, leaf};
  auto known = names.nameOfLeaf.find(leafKey);
  if (known != names.nameOfLeaf.end()) return setPascal(known->second, name);
  std::string candidate;
  NameKey nameKey;
  do {
    candidate = shortName(leaf, ++names.serial);
    nameKey = NameKey{parent.vRefNum, parent.dirID, candidate};
  } while (names.leafOfName.count(nameKey) != 0 || exists(joinPath(parentPath, candidate)));
  names.leafOfName.emplace(nameKey, leaf);
  names.nameOfLeaf.emplace(leafKey, candidate);
  setPascal(candidate, name);
}

OSErr leafOfSpecName(const DirectoryRef& parent, ConstStr255Param name, std::string* leaf) {
  const std::string roman(reinterpret_cast<const char*>(name + 1), name[0]);
  if (roman.empty()) {
    leaf->clear();
    return noErr;
  }
  {
    ShortNames& names = shortNames();
    std::lock_guard<std::mutex> lock(names.mutex);
    auto found = names.leafOfName.find(NameKey{parent.vRefNum, parent.dirID, roman});
    if (found != names.leafOfName.end()) {
      *leaf = found->second;
      return noErr;
    }
  }
  std::optional<std::string> hfs =
      encodings::convert(roman, kCFStringEncodingMacRoman, kCFStringEncodingUTF8);
  if (!hfs || hfs->find(':') != std::string::npos || hfs->find('\0') != std::string::npos) {
    return bdNamErr;
  }
  *leaf = swapSeparators(*hfs);
  if (*leaf == "." || *leaf == ".." || leaf->size() > kMaxLeaf) return bdNamErr;
  return noErr;
}

}  // namespace platform::files
