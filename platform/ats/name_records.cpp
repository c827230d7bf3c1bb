#include "ats/name_records.h"

#include <array>

#include <CoreServices/TextCommon.h>
#include <TextEncodingConversion.h>

#include FT_SFNT_NAMES_H

namespace platform::ats {
namespace {

bool codeMatches(uint32_t wanted, uint16_t actual) {
  return wanted == 0xFFFFFFFFu || wanted == actual;
}

std::u16string fromUTF16BE(const std::string& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) << 8 |
                                    static_cast<uint8_t>(bytes[2 * i + 1]));
  }
  return text;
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

bool matches(const NameRecord& record, const NameCodes& codes) {
  return codeMatches(codes.name, record.nameID) && codeMatches(codes.platform, record.platform) &&
         codeMatches(codes.script, record.script) && codeMatches(codes.language, record.language);
}

std::vector<NameRecord> readNameRecords(FT_Face face) {
  std::vector<NameRecord> records;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  records.reserve(count);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
    records.push_back(
        NameRecord{name.name_id, name.platform_id, name.encoding_id, name.language_id,
                   std::string(reinterpret_cast<const char*>(name.string), name.string_len)});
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
