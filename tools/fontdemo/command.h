// The demo's subcommands: each gets the loaded runtime and its own arguments.
#pragma once

#include <host/host.h>

#include <ostream>
#include <string>
#include <vector>

namespace fontdemo {

struct Arguments {
  std::vector<std::string> words;  // what follows the subcommand name

  bool flag(const std::string& name) const;  // "--json"
};

struct Command {
  const char* name;
  const char* usage;
  int (*run)(host::Runtime& runtime, const Arguments& args, std::ostream& out);
};

int runClasses(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runFonts(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runFamilies(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runNames(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runMetrics(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runActivate(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runOutline(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runStyle(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runRender(host::Runtime& runtime, const Arguments& args, std::ostream& out);
int runGlyphs(host::Runtime& runtime, const Arguments& args, std::ostream& out);

}  // namespace fontdemo
