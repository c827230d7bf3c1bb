// Wrappers of the host's string entries.
#include <cstdlib>

#include "bridge/host_entries.h"
#include "bridge/host_services.h"
#include "bridge/string_data_emulation.h"

void REALLockString(REALstring string) {
  static void (*pLockString)(REALstring);
  if (auto entry = REALCachedHostEntry(pLockString, "REALLockString")) entry(string);
}

void REALUnlockString(REALstring string) {
  static void (*pUnlockString)(REALstring);
  if (auto entry = REALCachedHostEntry(pUnlockString, "REALUnlockString")) entry(string);
}

// No encoding is passed along, so a caller that needs a particular one sets it on the result with
// REALSetStringEncoding.
REALstring originalREALBuildString(const void* data, int32_t byteCount) {
  static REALstring (*pBuildString)(const void*, int32_t);
  auto entry = REALCachedHostEntry(pBuildString, "REALBuildString");
  return entry != nullptr ? entry(data, byteCount) : nullptr;
}

// REALEmulateGetStringData compares this answer with the requested encoding. Where the entry is
// absent the answer is 0, so a request for encoding 0 copies the bytes as stored, while other
// requests, raw bytes apart, go through REALConvertString.
uint32_t REALGetStringEncoding(REALstring string) {
  static uint32_t (*pGetStringEncoding)(REALstring);
  auto entry = REALCachedHostEntry(pGetStringEncoding, "REALGetStringEncoding");
  return entry != nullptr ? entry(string) : 0;
}

void REALSetStringEncoding(REALstring string, uint32_t encoding) {
  static void (*pSetStringEncoding)(REALstring, uint32_t);
  if (auto entry = REALCachedHostEntry(pSetStringEncoding, "REALSetStringEncoding")) {
    entry(string, encoding);
  }
}

// The emulation unlocks the converted string after copying its bytes, and takes null as a failed
// conversion.
REALstring REALConvertString(REALstring string, uint32_t encoding) {
  static REALstring (*pConvertString)(REALstring, uint32_t);
  auto entry = REALCachedHostEntry(pConvertString, "REALConvertString");
  return entry != nullptr ? entry(string, encoding) : nullptr;
}

bool REALGetStringData(REALstring string, uint32_t encoding, REALstringData* data) {
  static uint8_t (*pGetStringData)(REALstring, uint32_t, REALstringData*);
  auto entry = REALCachedHostEntry(pGetStringData, "PluginGetStringData");
  // Unlike the other wrappers, a missing entry leads to a substitute here instead of a neutral
  // result.
  if (entry == nullptr) return REALEmulateGetStringData(string, encoding, data);
  return entry(string, encoding, data) != 0;
}

void REALDisposeStringData(REALstringData* data) {
  static void (*pDisposeStringData)(REALstringData*);
  // This lookup is separate from the one in REALGetStringData, so the free below relies on a host
  // offering both string-data entries or neither.
  auto entry = REALCachedHostEntry(pDisposeStringData, "PluginDisposeStringData");
  if (entry != nullptr) {
    entry(data);
    return;
  }
  // Only the emulation fills records on such a host, from the C heap.
  if (data == nullptr) return;
  std::free(const_cast<void*>(data->data));
  // With the pointer cleared, a repeated call on this path would free null, which does nothing.
  data->data = nullptr;
  data->length = 0;
}

CFStringRef REALGetStringCFString(REALstring string, bool flag) {
  static CFStringRef (*pGetStringCFString)(REALstring, bool);
  auto entry = REALCachedHostEntry(pGetStringCFString, "REALGetStringCFString");
  return entry != nullptr ? entry(string, flag) : nullptr;
}

CFStringRef REALCopyStringCFString(REALstring string) {
  // Same entry as REALGetStringCFString, with a cache of its own.
  static CFStringRef (*pGetStringCFString)(REALstring, bool);
  auto entry = REALCachedHostEntry(pGetStringCFString, "REALGetStringCFString");
  // Equals REALGetStringCFString with a false flag.
  return entry != nullptr ? entry(string, false) : nullptr;
}
