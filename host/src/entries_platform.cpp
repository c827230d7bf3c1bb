// Entry points that hand the platform's own types across: CFStrings and the
// file locations (FSSpec) of folder items.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <TextEncodingConversion.h>

#include "entries.h"
#include "host_classes.h"

namespace host::entries {

CFStringRef getStringCFString(RuntimeCore&, StringRecord* string, uint8_t) {
  string = RuntimeCore::checked(string);
  if (!string || string->encoding == encoding::kUnknown) return nullptr;
  auto utf16 = platform::encodings::convert(
      std::string_view(string->text(), static_cast<size_t>(string->length)), string->encoding,
      encoding::kUTF16);
  if (!utf16) return nullptr;
  return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(utf16->data()),
                                      static_cast<CFIndex>(utf16->size() / 2));
}

}  // namespace host::entries

namespace host::entries {

ObjectHeader* folderItemFromFSSpec(RuntimeCore& core, const FSSpec* spec) {
  if (!spec) return nullptr;
  UInt8 path[4096];
  if (FSSpecMakePath(spec, path, sizeof path) != noErr) return nullptr;
  return newFolderItem(core, reinterpret_cast<const char*>(path));
}

uint8_t fsSpecFromFolderItem(RuntimeCore&, FSSpec* spec, ObjectHeader* item) {
  FolderItemData* data = folderItemOf(item);
  if (!spec || !data) return 0;
  // fnfErr still fills the FSSpec: the item need not exist yet, only its folder.
  const OSStatus status =
      FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(data->path->c_str()), spec, nullptr);
  return status == noErr || status == fnfErr ? 1 : 0;
}

}  // namespace host::entries
