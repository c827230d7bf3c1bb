// `fontdemo fonts` and `fontdemo families`: the catalogue as the plugin walks
// it, one line (or JSON object) per font or family.
#include <iomanip>

#include "catalogue_walk.h"
#include "command.h"
#include "json_writer.h"

namespace fontdemo {
namespace {

struct FontRow {
  std::optional<std::string> name, postscriptName, family, file;
  int32_t generation = 0;
};

FontRow describeFont(host::Runtime& runtime, host::Object& font) {
  FontRow row;
  row.name = textOf(font.get("Name"));
  row.postscriptName = textOf(font.get("PostscriptName"));
  row.family = familyOfFont(runtime, font);
  host::Object file = font.call("File").asObject();
  if (!file.isNil()) row.file = file.folderItemPath();
  row.generation = font.get("GenerationCount").asInteger();
  return row;
}

void textOrNull(JsonWriter& json, const std::optional<std::string>& text) {
  if (text) {
    json.value(*text);
  } else {
    json.null();
  }
}

}  // namespace

int runFonts(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  std::vector<FontRow> rows;
  for (host::Object& font : allFonts(runtime)) rows.push_back(describeFont(runtime, font));
  if (args.flag("--json")) {
    JsonWriter json(out);
    json.beginArray();
    for (const FontRow& r : rows) {
      json.beginObject().key("name");
      textOrNull(json, r.name);
      json.key("postscriptName");
      textOrNull(json, r.postscriptName);
      json.key("family");
      textOrNull(json, r.family);
      json.key("file");
      textOrNull(json, r.file);
      json.key("generation").value(r.generation).endObject();
    }
    json.endArray();
    out << '\n';
    return 0;
  }
  out << std::left << std::setw(36) << "name" << std::setw(30) << "PostScript name" << std::setw(24)
      << "family"
      << "file\n";
  for (const FontRow& r : rows) {
    out << std::left << std::setw(36) << r.name.value_or("-") << std::setw(30)
        << r.postscriptName.value_or("-") << std::setw(24) << r.family.value_or("-")
        << r.file.value_or("(no file)") << '\n';
  }
  out << rows.size() << " fonts\n";
  return 0;
}

int runFamilies(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  struct FamilyRow {
    std::optional<std::string> name, quickDrawName;
    int32_t encoding = 0;
  };
  loadCompanion(runtime);
  std::vector<FamilyRow> rows;
  for (host::Object& family : allFamilies(runtime)) {
    FamilyRow row;
    // Name is a CFStringVXN of the companion plugin; without it, nil.
    host::Object name = family.get("Name").asObject();
    if (!name.isNil()) row.name = textOf(name.get("Text"));
    row.quickDrawName = textOf(family.get("QuickDrawName"));
    row.encoding = family.get("Encoding").asInteger();
    rows.push_back(row);
  }
  if (args.flag("--json")) {
    JsonWriter json(out);
    json.beginArray();
    for (const FamilyRow& r : rows) {
      json.beginObject().key("name");
      textOrNull(json, r.name);
      json.key("quickDrawName");
      textOrNull(json, r.quickDrawName);
      json.key("encoding").value(r.encoding).endObject();
    }
    json.endArray();
    out << '\n';
    return 0;
  }
  out << std::left << std::setw(30) << "name" << std::setw(30) << "QuickDraw name"
      << "encoding\n";
  for (const FamilyRow& r : rows) {
    out << std::left << std::setw(30) << r.name.value_or("-") << std::setw(30)
        << r.quickDrawName.value_or("-") << r.encoding << '\n';
  }
  out << rows.size() << " families\n";
  return 0;
}

}  // namespace fontdemo
