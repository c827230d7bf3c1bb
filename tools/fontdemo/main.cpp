// fontdemo: shows what the font-services plugin does, driving it through the
// host runtime exactly as a host program would.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"

namespace fontdemo {

// Command tables in other files copy this object while static objects are being built, and the
// order between files is not fixed, so it needs constant initialization. The null second field
// marks a flag without a value, where an option such as --size has "PT".
const OptionSpec kJsonOption{"--json", nullptr, "print the result as JSON"};

namespace {

// A command can be found and listed only when it is in this array, and the array's order is the
// order of the overview and of the full help.
const Command* const kCommands[] = {
    &kClassesCommand, &kFontsCommand,    &kFamiliesCommand, &kNamesCommand,
    &kMetricsCommand, &kActivateCommand, &kStyleCommand,    &kOutlineCommand,
    &kGlyphsCommand,  &kRenderCommand,   &kSpecimenCommand, &kCoversCommand,
};

// The std::string on the left makes this a comparison of text, not of pointers. Both callers test
// for nullptr and report the unknown name themselves.
const Command* findCommand(const std::string& name) {
  for (const Command* command : kCommands) {
    if (name == command->name) return command;
  }
  return nullptr;
}

void printOverview(std::ostream& out) {
  out << "usage: fontdemo [--bundle PATH] COMMAND [options] [operands]\n"
         "       fontdemo help COMMAND | fontdemo COMMAND --help\n\n"
         "commands:\n";
  // The first pass finds the longest name so that the second can line up the summaries: with a
  // longest name of 8 letters, "names" is followed by 8 - 5 + 2 = 5 spaces.
  size_t width = 0;
  for (const Command* command : kCommands)
    width = std::max(width, std::string(command->name).size());
  for (const Command* command : kCommands) {
    out << "  " << command->name << std::string(width - std::string(command->name).size() + 2, ' ')
        << command->summary << '\n';
  }
  out << "\nEvery command takes --help. The plugin bundle is --bundle PATH, else "
         "$FONTDEMO_BUNDLE,\n"
         "else the one built with fontdemo.\n";
}

// The stream is the caller's choice: help that was asked for goes to standard output, help after a
// mistake to standard error.
void printHelp(std::ostream& out, const Command& command) {
  printSynopsis(out, command.name, command.syntax);
  out << command.summary << "\n";
  if (!command.syntax.options.empty()) {
    out << "\noptions:\n";
    printOptions(out, command.syntax.options);
  }
}

int usageError(const Command& command, const UsageError& error) {
  std::cerr << "fontdemo " << command.name << ": " << error.what() << "\n";
  if (error.wholeUsage()) {
    std::cerr << '\n';
    printHelp(std::cerr, command);
  } else {
    printSynopsis(std::cerr, command.name, command.syntax);
    std::cerr << "(fontdemo " << command.name << " --help lists every option)\n";
  }
  return 2;
}

// Returns the process's exit status: 2 for a usage mistake, 1 for another exception, else 0 for
// help or whatever the command's run function returns.
int runCommand(const Command& command, const std::string& bundle,
               const std::vector<std::string>& words) {
  try {
    // Parsing and --help come before the runtime exists, so help works without a loadable bundle.
    // A UsageError thrown later, inside run, still reaches the same handler.
    const CommandLine line = parseCommandLine(command.syntax, words);
    if (line.help) {
      printHelp(std::cout, command);
      return 0;
    }
    host::Runtime runtime(host::Profile::modern());
    runtime.loadBundle(bundle);
    return command.run(runtime, line, std::cout);
  } catch (const UsageError& error) {
    return usageError(command, error);
  } catch (const std::exception& error) {
    std::cerr << "fontdemo " << command.name << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace
}  // namespace fontdemo

int main(int argc, char** argv) {
  using namespace fontdemo;
  std::vector<std::string> words(argv + 1, argv + argc);
  std::string bundle = FONTSERVICES_BUNDLE_PATH;
  // The built-in path gives way to the environment variable, even one set to an empty string, and
  // --bundle below replaces both. It is recognized only as the first word and with a path after
  // it.
  if (const char* fromEnvironment = std::getenv("FONTDEMO_BUNDLE")) bundle = fromEnvironment;
  if (words.size() >= 2 && words[0] == "--bundle") {
    bundle = words[1];
    words.erase(words.begin(), words.begin() + 2);
  }
  if (words.empty()) {
    printOverview(std::cerr);
    return 2;
  }
  const std::string name = words.front();
  if (name == "--help" || name == "-h" || name == "help") {
    // Only the spelling "help" takes a command name; words after --help or -h are ignored.
    if (name == "help" && words.size() > 2) {
      std::cerr << "fontdemo help: takes one command name\n";
      return 2;
    }
    if (name == "help" && words.size() == 2) {
      const Command* command = findCommand(words[1]);
      if (command == nullptr) {
        std::cerr << "fontdemo help: unknown command \"" << words[1] << "\"\n\n";
        printOverview(std::cerr);
        return 2;
      }
      printHelp(std::cout, *command);
      return 0;
    }
    printOverview(std::cout);
    std::cout << '\n';
    for (const Command* command : kCommands) {
      printHelp(std::cout, *command);
      std::cout << '\n';
    }
    return 0;
  }
  const Command* command = findCommand(name);
  if (command == nullptr) {
    std::cerr << "fontdemo: unknown command \"" << name << "\"\n\n";
    printOverview(std::cerr);
    return 2;
  }
  // The command's parser expects only its own options and operands, so the command name goes
  // first.
  words.erase(words.begin());
  return runCommand(*command, bundle, words);
}
