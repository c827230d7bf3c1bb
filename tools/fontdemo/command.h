// The demo's subcommands: each has its syntax (options and operands, from
// which its usage is printed) and gets the loaded runtime and its parsed
// command line.
#pragma once

#include <host/host.h>

#include <ostream>

#include "command_line.h"

namespace fontdemo {

struct Command {
  const char* name;
  const char* summary;
  CommandSyntax syntax;
  int (*run)(host::Runtime& runtime, const CommandLine& line, std::ostream& out);
};

extern const Command kClassesCommand;
extern const Command kFontsCommand;
extern const Command kFamiliesCommand;
extern const Command kNamesCommand;
extern const Command kMetricsCommand;
extern const Command kActivateCommand;
extern const Command kStyleCommand;
extern const Command kOutlineCommand;
extern const Command kGlyphsCommand;
extern const Command kRenderCommand;
extern const Command kSpecimenCommand;
extern const Command kCoversCommand;

// The shared --json flag.
extern const OptionSpec kJsonOption;

}  // namespace fontdemo
