// The string-data service for hosts that do not offer "PluginGetStringData":
// the bytes come from the string itself ("StringGetCString") and its length
// from the host's own LenB, copied into a C heap buffer that
// REALDisposeStringData frees again.
#include "bridge/string_data_emulation.h"

#include <cstdlib>
#include <cstring>

#include "bridge/host_entries.h"
#include "bridge/host_services.h"

namespace {

using CStringEntry = const char* (*)(REALstring);
using LenBMethod = int32_t (*)(REALstring);

CStringEntry pCString;
LenBMethod pLenB;

// Copies the string's bytes as stored, followed by four zero bytes so that
// text in any encoding, UTF-32 included, ends in a terminator.
bool CopyStringBytes(REALstring string, uint32_t encoding, REALstringData* data) {
  const int32_t length = pLenB(string);
  if (length < 0) return false;
  const char* bytes = pCString(string);
  if (bytes == nullptr && length > 0) return false;

  constexpr size_t kTerminatorBytes = 4;
  auto* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(length) + kTerminatorBytes));
  if (buffer == nullptr) return false;
  if (length > 0) std::memcpy(buffer, bytes, static_cast<size_t>(length));
  std::memset(buffer + length, 0, kTerminatorBytes);

  data->data = buffer;
  data->length = length;
  data->encoding = encoding;
  return true;
}

}  // namespace

REALproc REALLoadFrameworkMethod(const char* declaration) {
  static REALproc (*pLoadGlobalMethod)(const char* module, const char* declaration);
  auto entry = REALCachedHostEntry(pLoadGlobalMethod, "REALLoadGlobalMethod");
  return entry != nullptr ? entry(nullptr, declaration) : nullptr;
}

bool REALEmulateGetStringData(REALstring string, uint32_t encoding, REALstringData* data) {
  REALCachedHostEntry(pCString, "StringGetCString");
  if (pLenB == nullptr) {
    pLenB = reinterpret_cast<LenBMethod>(REALLoadFrameworkMethod("LenB( s as string ) as integer"));
  }
  if (pLenB == nullptr || pCString == nullptr || string == nullptr || data == nullptr) {
    return false;
  }

  if (encoding == kREALRawBytesEncoding || REALGetStringEncoding(string) == encoding) {
    return CopyStringBytes(string, encoding, data);
  }

  REALstring converted = REALConvertString(string, encoding);
  if (converted == nullptr) return false;
  const bool filled = CopyStringBytes(converted, encoding, data);
  REALUnlockString(converted);
  return filled;
}
