// fontdemo: shows what the font-services plugin does, driving it through the
// host runtime exactly as a host program would.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "command.h"

namespace fontdemo {
namespace {

const Command kCommands[] = {
    {"classes", "classes [--json]      the registered classes and global methods", &runClasses},
    {"fonts", "fonts [--json]        every font of the catalogue", &runFonts},
    {"families", "families [--json]     every font family", &runFamilies},
    {"names", "names FONT [--json]   the name records of a font", &runNames},
    {"metrics", "metrics FONT [--json] a font's horizontal and vertical metrics", &runMetrics},
    {"activate", "activate FILE         activate a font file, list its fonts, deactivate",
     &runActivate},
    {"outline",
     "outline --font FONT [--size PT] (--char C | --glyph ID) [--cubic|--quadratic]\n"
     "          [-o FILE.svg] [--json]  a glyph's outline from its path events, as SVG",
     &runOutline},
    {"style",
     "style [--font FONT] [--size PT] [--color RRGGBB] [--bold] [--italic] ... [--json]\n"
     "          a new style's properties, set from the options and read back",
     &runStyle},
    {"render",
     "render TEXT -o FILE.png [--font F] [--size PT] [--color RRGGBB] [--run START:LEN ...]\n"
     "          [--width PT] [--align start|center|end|justify] [--rtl] [--tabs 72,144c,216r]\n"
     "          [--line-spacing X] [--json]  styled text broken into lines and drawn as PNG",
     &runRender},
    {"glyphs", "glyphs TEXT [--font F] [--size PT] [--json]  the laid-out glyphs and metrics",
     &runGlyphs},
};

int usage(std::ostream& out) {
  out << "usage: fontdemo [--bundle PATH] COMMAND [options]\n\ncommands:\n";
  for (const Command& c : kCommands) out << "  " << c.usage << '\n';
  return 2;
}

}  // namespace

bool Arguments::flag(const std::string& name) const {
  for (const std::string& w : words) {
    if (w == name) return true;
  }
  return false;
}

}  // namespace fontdemo

int main(int argc, char** argv) {
  using namespace fontdemo;
  std::string bundle = FONTSERVICES_BUNDLE_PATH;
  if (const char* fromEnvironment = std::getenv("FONTDEMO_BUNDLE")) bundle = fromEnvironment;
  int at = 1;
  if (at + 1 < argc && std::strcmp(argv[at], "--bundle") == 0) {
    bundle = argv[at + 1];
    at += 2;
  }
  if (at >= argc) return usage(std::cerr);
  const std::string name = argv[at++];
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    Arguments args{std::vector<std::string>(argv + at, argv + argc)};
    try {
      host::Runtime runtime(host::Profile::modern());
      runtime.loadBundle(bundle);
      return command.run(runtime, args, std::cout);
    } catch (const std::exception& error) {
      std::cerr << "fontdemo " << name << ": " << error.what() << '\n';
      return 1;
    }
  }
  std::cerr << "fontdemo: unknown command " << name << "\n";
  return usage(std::cerr);
}
