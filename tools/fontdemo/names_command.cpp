// `fontdemo names FONT`: every name record of a font, from the plugin's list
// of Unicode fonts.
#include <iomanip>
#include <stdexcept>

#include "catalogue_walk.h"
#include "command.h"
#include "json_writer.h"

namespace fontdemo {

int runNames(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  if (args.words.empty() || args.words.front().rfind("--", 0) == 0) {
    throw std::runtime_error("which font? fontdemo names FONT [--json]");
  }
  const int32_t id = findFont(runtime, args.words.front()).get("Handle").asInteger();
  host::Object list = runtime.create("ATSFontListVXN");
  int32_t index = -1;
  for (int32_t i = 0; i < list.get("Count").asInteger() && index < 0; ++i) {
    if (list.call("FontID", {i}).asInteger() == id) index = i;
  }
  if (index < 0) throw std::runtime_error("the font is not one of ATSUI's fonts");

  const bool asJson = args.flag("--json");
  JsonWriter json(out);
  if (asJson) {
    json.beginArray();
  } else {
    out << std::left << std::setw(6) << "code" << std::setw(10) << "platform" << std::setw(8)
        << "script" << std::setw(10) << "language"
        << "text\n";
  }
  const int32_t count = list.call("FontNameCount", {index}).asInteger();
  for (int32_t n = 0; n < count; ++n) {
    host::Object record = list.call("FontName", {index, n}).asObject();
    if (record.isNil()) continue;
    const int32_t codes[] = {
        record.get("NameCode").asInteger(), record.get("PlatformCode").asInteger(),
        record.get("ScriptCode").asInteger(), record.get("LanguageCode").asInteger()};
    const std::optional<std::string> text = textOf(record.get("Name"));
    if (asJson) {
      json.beginObject()
          .key("nameCode")
          .value(codes[0])
          .key("platform")
          .value(codes[1])
          .key("script")
          .value(codes[2])
          .key("language")
          .value(codes[3])
          .key("text");
      if (text) {
        json.value(*text);
      } else {
        json.null();
      }
      json.endObject();
    } else {
      out << std::left << std::setw(6) << codes[0] << std::setw(10) << codes[1] << std::setw(8)
          << codes[2] << std::setw(10) << codes[3] << text.value_or("(undecodable)") << '\n';
    }
  }
  if (asJson) {
    json.endArray();
    out << '\n';
  }
  return 0;
}

}  // namespace fontdemo
