#include "catalogue_walk.h"

#include <cstdlib>
#include <stdexcept>

#include "font_name_records.h"

namespace fontdemo {
namespace {

constexpr int32_t kIterationScopeModified = -983;
// A catalogue that keeps changing under the walk is walked this many times at most.
constexpr int kWalkAttempts = 3;

// Hands out every item of a fresh iterator; starts over when the catalogue
// changed during the walk.
std::vector<host::Object> walk(host::Runtime& runtime, const char* iteratorClass,
                               const char* next) {
  host::Object iterator = runtime.create(iteratorClass);
  iterator.set("Release", true);  // the font iterator releases only when asked to
  std::vector<host::Object> items;
  for (int attempt = 0; attempt < kWalkAttempts; ++attempt) {
    items.clear();
    while (true) {
      host::Object item = iterator.call(next).asObject();
      if (item.isNil()) break;
      items.push_back(item);
    }
    if (iterator.get("Lasterror").asInteger() != kIterationScopeModified) break;
    iterator.call("Reset");
  }
  return items;
}

struct NameCodes {
  int32_t platform, script, language;
};

// English first: Microsoft US English, then Macintosh Roman English.
const NameCodes kEnglish[] = {{3, 1, 0x409}, {1, 0, 0}};
constexpr int32_t kFamilyName = 1;

}  // namespace

void loadCompanion(host::Runtime& runtime) {
  const char* fromEnvironment = std::getenv("FONTDEMO_COMPANION");
  try {
    runtime.loadBundle(fromEnvironment != nullptr ? fromEnvironment : COMPANION_BUNDLE_PATH);
  } catch (const host::HostError&) {
  }
}

std::vector<host::Object> allFonts(host::Runtime& runtime) {
  return walk(runtime, "ATSFontIteratorVXN", "NextFont");
}

std::vector<host::Object> allFamilies(host::Runtime& runtime) {
  return walk(runtime, "ATSFontFamilyIteratorVXN", "NextFontFamily");
}

std::optional<std::string> readableName(host::Runtime& runtime, int32_t fontID, int32_t nameCode) {
  for (const NameCodes& c : kEnglish) {
    std::optional<std::string> name = textOf(runtime.callGlobal(
        "ATSUFindFontNameVXN", {fontID, nameCode, c.platform, c.script, c.language}));
    if (name) return name;
  }
  // A font made for one language (a Mac Turkish font) names itself in that
  // language only; each record is read in the encoding of its own codes.
  try {
    for (const NameRecordText& record : fontNameRecords(runtime, fontID)) {
      if (record.code == nameCode && record.text && !record.text->empty()) return record.text;
    }
  } catch (const std::runtime_error&) {
  }
  return std::nullopt;
}

std::optional<std::string> familyOfFont(host::Runtime& runtime, const host::Object& font) {
  return readableName(runtime, font.get("Handle").asInteger(), kFamilyName);
}

std::optional<std::string> textOf(const host::Value& value) {
  host::String string = value.asString();
  if (string.isNil() || string.encoding() == host::encoding::kUnknown) return std::nullopt;
  try {
    return string.utf8();
  } catch (const host::HostError&) {
    return std::nullopt;
  }
}

}  // namespace fontdemo
