#include "ats/name_records.h"

#include <algorithm>
#include <array>

#include "ats/sfnt_directory.h"

#include <CoreServices/TextCommon.h>
#include <TextEncodingConversion.h>

#include FT_TRUETYPE_TABLES_H

namespace platform::ats {
namespace {

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-16BE text; a unit of a surrogate pair that lacks its partner becomes
// U+FFFD, so that a damaged name still reads as text wherever it goes.
std::optional<std::u16string> fromUTF16BE(const std::string& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const BigEndianFields fields(bytes);
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(fields.u16(2 * i));
  for (size_t i = 0; i < text.size(); ++i) {
    const bool paired =
        isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]);
    if (paired) {
      ++i;
    } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
      text[i] = u'\uFFFD';
    }
  }
  return text;
}

// The bytes of the face's name table that belong to it: a damaged directory
// may give it a length that runs over the tables after it, or past the data.
std::string nameTableBytes(FT_Face face) {
  const std::optional<TableExtent> extent = tableExtent(face, FT_MAKE_TAG('n', 'a', 'm', 'e'));
  if (!extent || extent->length == 0) return {};
  FT_ULong length = extent->length;
  std::string table(length, '\0');
  if (FT_Load_Sfnt_Table(face, FT_MAKE_TAG('n', 'a', 'm', 'e'), 0,
                         reinterpret_cast<FT_Byte*>(table.data()), &length) != 0) {
    return {};
  }
  return table;
}

// How well a record serves as the name shown to a reader; lower is better.
int readerRank(const NameRecord& record) {
  constexpr uint16_t kUSEnglish = 0x409;
  if (record.platform == kFontMicrosoftPlatform && record.language == kUSEnglish) return 0;
  if (record.platform == kFontUnicodePlatform) return 1;
  if (record.platform == kFontMacintoshPlatform && record.script == kFontRomanScript &&
      record.language == kFontEnglishLanguage) {
    return 2;
  }
  if (record.platform == kFontMicrosoftPlatform) return 3;
  return 4;
}

}  // namespace

bool codeMatches(uint32_t wanted, uint16_t actual) {
  return wanted == 0xFFFFFFFFu || wanted == actual;
}

// FNV-1a: quick over short names, and stable from one process to the next,
// so the face cache can keep it.
uint64_t nameBytesHash(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

NameKey keyOf(const NameRecord& record) {
  return NameKey{record.nameID, record.platform, record.script, record.language,
                 nameBytesHash(record.bytes)};
}

std::vector<NameKey> keysOf(const std::vector<NameRecord>& records) {
  std::vector<NameKey> keys;
  keys.reserve(records.size());
  for (const NameRecord& record : records) keys.push_back(keyOf(record));
  return keys;
}

std::vector<NameRecord> readNameRecords(FT_Face face) {
  std::vector<NameRecord> records;
  const std::string table = nameTableBytes(face);
  const BigEndianFields fields(table);
  const size_t storage = fields.u16(4);
  // The records come before the strings, which lie within the table: a
  // damaged count or offset reaches no further than that.
  const size_t recordsEnd = std::min({size_t{6} + 12 * fields.u16(2), storage, table.size()});
  for (size_t record = 6; record + 12 <= recordsEnd; record += 12) {
    const size_t length = fields.u16(record + 8);
    const size_t start = storage + fields.u16(record + 10);
    // A record of no text is offered as it is, wherever its offset points.
    if (length != 0 && start + length > table.size()) continue;
    records.push_back(NameRecord{fields.u16(record + 6), fields.u16(record), fields.u16(record + 2),
                                 fields.u16(record + 4),
                                 length == 0 ? std::string() : table.substr(start, length)});
  }
  return records;
}

uint32_t macRecordEncoding(const NameRecord& record) {
  TextEncoding encoding = kTextEncodingMacRoman;
  if (GetTextEncodingFromScriptInfo(static_cast<ScriptCode>(record.script),
                                    static_cast<LangCode>(record.language), kTextRegionDontCare,
                                    &encoding) != noErr) {
    return kTextEncodingMacRoman;
  }
  return encoding;
}

std::optional<std::u16string> decodeName(const NameRecord& record) {
  switch (record.platform) {
    case kFontUnicodePlatform:
    case kFontMicrosoftPlatform:
      return fromUTF16BE(record.bytes);
    case kFontMacintoshPlatform: {
      std::optional<std::string> units = platform::encodings::convert(
          record.bytes, macRecordEncoding(record), kTextEncodingUnicodeDefault);
      if (!units) return std::nullopt;
      return std::u16string(reinterpret_cast<const char16_t*>(units->data()), units->size() / 2);
    }
    default:
      return std::nullopt;
  }
}

std::u16string preferredName(const std::vector<NameRecord>& records, uint16_t nameID) {
  std::array<std::optional<std::u16string>, 5> byRank;
  for (const NameRecord& record : records) {
    if (record.nameID != nameID) continue;
    std::optional<std::u16string>& slot = byRank[readerRank(record)];
    if (slot) continue;
    slot = decodeName(record);
    if (slot && slot->empty()) slot.reset();
    if (slot && readerRank(record) == 0) break;
  }
  for (const auto& name : byRank) {
    if (name) return *name;
  }
  return {};
}

}  // namespace platform::ats
