// `fontdemo classes`: what the plugin registered, in registration order.
#include <iomanip>

#include "command.h"
#include "json_writer.h"

namespace fontdemo {

int runClasses(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  const auto classes = runtime.classes();
  const auto globals = runtime.globalDeclarations();
  if (args.flag("--json")) {
    JsonWriter json(out);
    json.beginObject().key("classes").beginArray();
    for (const host::ClassSummary& c : classes) {
      json.beginObject()
          .key("name")
          .value(c.name)
          .key("size")
          .value(c.dataSize)
          .key("properties")
          .value(c.properties)
          .key("methods")
          .value(c.methods)
          .key("events")
          .value(c.events)
          .key("constants")
          .value(c.constants)
          .key("sharedMethods")
          .value(c.sharedMethods)
          .endObject();
    }
    json.endArray().key("globals").beginArray();
    for (const std::string& g : globals) json.value(g);
    json.endArray().endObject();
    return 0;
  }
  out << std::left << std::setw(4) << "#" << std::setw(28) << "class" << std::right << std::setw(6)
      << "size" << std::setw(12) << "properties" << std::setw(9) << "methods" << std::setw(8)
      << "events" << std::setw(11) << "constants" << std::setw(8) << "shared" << '\n';
  int index = 1;
  for (const host::ClassSummary& c : classes) {
    out << std::left << std::setw(4) << index++ << std::setw(28) << c.name << std::right
        << std::setw(6) << c.dataSize << std::setw(12) << c.properties << std::setw(9) << c.methods
        << std::setw(8) << c.events << std::setw(11) << c.constants << std::setw(8)
        << c.sharedMethods << '\n';
  }
  out << "\nglobal methods:\n";
  for (const std::string& g : globals) out << "  " << g << '\n';
  return 0;
}

}  // namespace fontdemo
