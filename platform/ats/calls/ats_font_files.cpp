// What a font came from: its file, its container, the tables of its data.
#include <algorithm>
#include <cstring>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_reads.h"
#include "ats/face_reader.h"

#include FT_TRUETYPE_TABLES_H

namespace {

using platform::ats::Font;
using platform::ats::FontSource;
using platform::ats::readFont;

// Returns the font's source by value, so the callers do their file and table work on their own
// copy after readFont has returned. An empty optional means that ref names no font.
std::optional<FontSource> sourceOf(ATSFontRef ref) {
  return readFont(ref, [](const Font& font) { return font.source; });
}

// A font read from memory has no file, and says so as a missing file.
OSStatus filePath(ATSFontRef ref, std::string* path) {
  const std::optional<FontSource> source = sourceOf(ref);
  if (!source) return kATSInvalidFontAccess;
  if (source->fromMemory()) return fnfErr;
  *path = source->path;
  return noErr;
}

// The File Manager takes paths as UInt8, so this reinterprets the string's own characters. The
// pointer is good while path lives and stays unchanged.
const UInt8* bytes(const std::string& path) {
  return reinterpret_cast<const UInt8*>(path.c_str());
}

}  // namespace

extern "C" {

OSStatus ATSFontGetFileSpecification(ATSFontRef iFont, FSSpec* oFile) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetFileSpecification")) return forced;
  if (oFile == nullptr) return paramErr;
  std::string path;
  if (OSStatus status = filePath(iFont, &path)) return status;
  // Filled locally first, so *oFile keeps its old contents when the path cannot be turned into an
  // FSSpec.
  FSSpec spec;
  const OSStatus status = FSPathMakeFSSpec(bytes(path), &spec, nullptr);
  if (status == noErr) *oFile = spec;
  return status;
}

OSStatus ATSFontGetFileReference(ATSFontRef iFont, FSRef* oFile) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetFileReference")) return forced;
  if (oFile == nullptr) return paramErr;
  std::string path;
  if (OSStatus status = filePath(iFont, &path)) return status;
  return FSPathMakeRef(bytes(path), oFile, nullptr);
}

OSStatus ATSFontGetContainer(ATSFontRef iFont, ATSOptionFlags, ATSFontContainerRef* oContainer) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetContainer")) return forced;
  if (oContainer == nullptr) return paramErr;
  const auto container = readFont(iFont, [](const Font& font) { return font.container; });
  if (!container) return kATSInvalidFontAccess;
  *oContainer = *container;
  return noErr;
}

// With ioBuffer NULL, *oSize receives the table's size; else up to
// iBufferSize bytes from iOffset are copied and *oSize receives their count.
OSStatus ATSFontGetTable(ATSFontRef iFont, FourCharCode iTag, ByteOffset iOffset,
                         ByteCount iBufferSize, void* ioBuffer, ByteCount* oSize) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontGetTable")) return forced;
  // With neither a buffer nor a size to fill there is nothing to answer.
  if (ioBuffer == nullptr && oSize == nullptr) return paramErr;
  const std::optional<FontSource> source = sourceOf(iFont);
  if (!source) return kATSInvalidFontAccess;
  std::vector<FT_Byte> table;
  // Stays false if the face cannot be opened, the table is absent or its bytes fail to load. All
  // three end as kATSInvalidFontTableAccess.
  bool found = false;
  platform::ats::withFace(*source, [&](FT_Face face) {
    FT_ULong length = 0;
    // A null buffer with length 0 asks FreeType for the table's length alone. The second call then
    // loads the whole table.
    if (FT_Load_Sfnt_Table(face, iTag, 0, nullptr, &length) != 0) return;
    table.resize(length);
    // An empty table counts as found without a second call, since FreeType would take length 0 as
    // another question about the size.
    found = length == 0 || FT_Load_Sfnt_Table(face, iTag, 0, table.data(), &length) == 0;
  });
  if (!found) return kATSInvalidFontTableAccess;
  if (ioBuffer == nullptr) {
    *oSize = static_cast<ByteCount>(table.size());
    return noErr;
  }
  // An offset equal to the size is allowed and copies nothing. Refusing larger ones keeps the
  // unsigned subtraction below from wrapping round.
  if (iOffset > table.size()) return paramErr;
  // For a table of 54 bytes, offset 50 and a buffer of 10, min(10, 4) copies the last 4 bytes, and
  // *oSize becomes 4.
  const size_t count = std::min<size_t>(iBufferSize, table.size() - iOffset);
  std::memcpy(ioBuffer, table.data() + iOffset, count);
  if (oSize != nullptr) *oSize = static_cast<ByteCount>(count);
  return noErr;
}

}  // extern "C"
