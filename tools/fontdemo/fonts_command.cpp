// `fontdemo fonts` and `fontdemo families`: the catalogue as the plugin walks
// it, one line (or JSON object) per font or family.
#include "catalogue_walk.h"
#include "command.h"
#include "json_writer.h"
#include "text_table.h"

namespace fontdemo {
namespace {

// What both output forms need of one font. An unset text stays distinct from an empty one until it
// is written: null in JSON, a placeholder in the table.
struct FontRow {
  std::optional<std::string> name, postscriptName, family, file;
  int32_t generation = 0;
};

// Reads everything about the font at once, so that the writing code below no longer needs the
// plugin.
FontRow describeFont(host::Runtime& runtime, host::Object& font) {
  FontRow row;
  row.name = textOf(font.get("Name"));
  row.postscriptName = textOf(font.get("PostscriptName"));
  row.family = familyOfFont(runtime, font);
  host::Object file = font.call("File").asObject();
  // A nil file object leaves the path unset instead of failing the whole listing.
  if (!file.isNil()) row.file = file.folderItemPath();
  row.generation = font.get("GenerationCount").asInteger();
  return row;
}

int runFonts(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  // All rows are gathered before anything is written, so an exception during the walk leaves no
  // half-finished JSON or table behind.
  std::vector<FontRow> rows;
  for (host::Object& font : allFonts(runtime)) rows.push_back(describeFont(runtime, font));
  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginArray();
    for (const FontRow& r : rows) {
      json.beginObject().key("name").value(r.name);
      json.key("postscriptName").value(r.postscriptName);
      json.key("family").value(r.family);
      json.key("file").value(r.file);
      // The generation appears in JSON only; the table has no column for it.
      json.key("generation").value(r.generation).endObject();
    }
    json.endArray();
    return 0;
  }
  TextTable table({"name", "PostScript name", "family", "file"});
  for (const FontRow& r : rows) {
    table.addRow({r.name.value_or("-"), r.postscriptName.value_or("-"), r.family.value_or("-"),
                  r.file.value_or("(no file)")});
  }
  table.print(out);
  // The count goes with the table alone, which keeps the JSON output a single array that a parser
  // can read.
  out << rows.size() << " fonts\n";
  return 0;
}

int runFamilies(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  struct FamilyRow {
    std::optional<std::string> name, quickDrawName;
    int32_t encoding = 0;
  };
  // Has to come before the walk, since the Name objects read below belong to the companion's
  // class. A family without such a name still gets its row, with the QuickDraw name and encoding.
  loadCompanion(runtime);
  std::vector<FamilyRow> rows;
  for (host::Object& family : allFamilies(runtime)) {
    FamilyRow row;
    // Name is a CFStringVXN of the companion plugin; without it, nil.
    host::Object name = family.get("Name").asObject();
    if (!name.isNil()) row.name = textOf(name.get("Text"));
    // Read separately from the name above, so either can be missing without affecting the other.
    row.quickDrawName = textOf(family.get("QuickDrawName"));
    row.encoding = family.get("Encoding").asInteger();
    rows.push_back(row);
  }
  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginArray();
    for (const FamilyRow& r : rows) {
      json.beginObject().key("name").value(r.name);
      json.key("quickDrawName").value(r.quickDrawName);
      json.key("encoding").value(r.encoding).endObject();
    }
    json.endArray();
    return 0;
  }
  // One alignment per heading, in the same order; a new column needs an entry in both lists and a
  // cell in each row.
  TextTable table({"name", "QuickDraw name", "encoding"},
                  {TextTable::Align::Left, TextTable::Align::Left, TextTable::Align::Right});
  for (const FamilyRow& r : rows) {
    table.addRow({r.name.value_or("-"), r.quickDrawName.value_or("-"), std::to_string(r.encoding)});
  }
  table.print(out);
  out << rows.size() << " families\n";
  return 0;
}

}  // namespace

const Command kFontsCommand{"fonts",
                            "every font of the catalogue, through the plugin's font iterator",
                            {"", 0, 0, {kJsonOption}},
                            &runFonts};

const Command kFamiliesCommand{"families",
                               "every font family, through the plugin's family iterator",
                               {"", 0, 0, {kJsonOption}},
                               &runFamilies};

}  // namespace fontdemo
