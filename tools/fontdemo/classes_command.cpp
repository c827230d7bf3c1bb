// `fontdemo classes`: what the plugin registered, in registration order.
#include "command.h"
#include "json_writer.h"
#include "text_table.h"

namespace fontdemo {
namespace {

// Fetches both lists once and then writes them in one of two forms: a JSON object with a "classes"
// and a "globals" array, or a table followed by the global names.
int runClasses(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const auto classes = runtime.classes();
  const auto globals = runtime.globalDeclarations();
  // This branch returns on its own, so the table never follows the JSON document.
  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginObject().key("classes").beginArray();
    for (const host::ClassSummary& c : classes) {
      json.beginObject().key("name").value(c.name).key("size").value(c.dataSize);
      json.key("properties").value(c.properties).key("methods").value(c.methods);
      json.key("events").value(c.events).key("constants").value(c.constants);
      json.key("sharedMethods").value(c.sharedMethods).endObject();
    }
    json.endArray().key("globals").beginArray();
    for (const std::string& g : globals) json.value(g);
    json.endArray().endObject();
    return 0;
  }
  using Align = TextTable::Align;
  // Headings, alignments and the cells in addRow match by position, eight of each; a new column
  // has to be added in all three places.
  TextTable table({"#", "class", "size", "properties", "methods", "events", "constants", "shared"},
                  {Align::Right, Align::Left, Align::Right, Align::Right, Align::Right,
                   Align::Right, Align::Right, Align::Right});
  // Row numbers start at 1 and appear only in the table; JSON readers have the array order
  // instead.
  int index = 1;
  for (const host::ClassSummary& c : classes) {
    table.addRow({std::to_string(index++), c.name, std::to_string(c.dataSize),
                  std::to_string(c.properties), std::to_string(c.methods), std::to_string(c.events),
                  std::to_string(c.constants), std::to_string(c.sharedMethods)});
  }
  table.print(out);
  out << "\nglobal methods:\n";
  for (const std::string& g : globals) out << "  " << g << '\n';
  return 0;
}

}  // namespace

// Zero as both minimum and maximum makes parseCommandLine refuse any operand.
const Command kClassesCommand{"classes",
                              "the classes and global methods the plugin registered",
                              {"", 0, 0, {kJsonOption}},
                              &runClasses};

}  // namespace fontdemo
