/*
 * Splits a command's words into options and operands in one pass, driven by the command's option
 * table, and prints usage from that same table. A request for help is looked for first and ends
 * parsing at once. Operand counts are checked only after the pass, since options and operands may
 * be mixed. Mistakes are thrown as UsageError, which also says whether the whole usage should be
 * shown.
 */
#include "command_line.h"

#include <algorithm>

namespace fontdemo {
namespace {

const OptionSpec* findOption(const std::vector<OptionSpec>& options, const std::string& name) {
  for (const OptionSpec& option : options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// A word such as "-5" counts as an option too, so an operand like that has to follow "--".
bool isOptionWord(const std::string& word) {
  return word.size() > 1 && word[0] == '-';  // "-" alone is an operand: standard input
}

bool asksForHelp(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word == "--") return false;
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

std::string plural(size_t count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

bool CommandLine::has(const std::string& name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
  // Searching from the back makes a repeated option's last value win.
  for (auto option = options.rbegin(); option != options.rend(); ++option) {
    if (option->first == name) return option->second;
  }
  return std::nullopt;
}

CommandLine parseCommandLine(const CommandSyntax& syntax, const std::vector<std::string>& words) {
  CommandLine line;
  // Comes before any checking, so help works even beside an unknown option or without the required
  // operands; the returned line then has neither options nor operands filled in.
  if (asksForHelp(words)) {
    line.help = true;
    return line;
  }
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || !isOptionWord(word)) {
      line.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Only words starting with "--" are split: "--size=12" gives the name "--size" and the value
    // "12", while "-o=x" is looked up whole. With npos, substr returns the entire word.
    const size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    const std::string name = word.substr(0, equals);
    const OptionSpec* option = findOption(syntax.options, name);
    if (option == nullptr) throw UsageError("unknown option \"" + name + "\"", true);
    if (option->value == nullptr) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
      line.options.emplace_back(name, "");
    } else if (equals != std::string::npos) {
      line.options.emplace_back(name, word.substr(equals + 1));
    } else if (i + 1 < words.size()) {
      // Takes the next word whatever it looks like, even one starting with "-", and advances i so
      // that it is not parsed again.
      line.options.emplace_back(name, words[++i]);
    } else {
      throw UsageError(name + " wants a value: " + name + " " + option->value);
    }
  }
  const size_t count = line.operands.size();
  if (count < syntax.minOperands) {
    throw UsageError(std::string("wants ") + syntax.operands, true);
  }
  if (count > syntax.maxOperands) {
    // The first surplus operand: with a maximum of 1 it is the one at index 1.
    const std::string extra = line.operands[syntax.maxOperands];
    throw UsageError("unexpected word \"" + extra + "\" (takes " +
                         (syntax.maxOperands == 0 ? std::string("no operands")
                                                  : plural(syntax.maxOperands, "operand")) +
                         ")",
                     true);
  }
  return line;
}

std::vector<OptionSpec> joined(std::vector<OptionSpec> first,
                               const std::vector<OptionSpec>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

void printSynopsis(std::ostream& out, const char* command, const CommandSyntax& syntax) {
  out << "usage: fontdemo " << command;
  if (!syntax.options.empty()) out << " [options]";
  if (*syntax.operands != '\0') out << " [--] " << syntax.operands;
  out << '\n';
}

void printOptions(std::ostream& out, const std::vector<OptionSpec>& options) {
  const auto spelled = [](const OptionSpec& option) {
    return std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
  };
  // The widest spelling is measured first so that the help texts line up. If that is "--size PT"
  // with 9 characters, "--json" is padded with 9 - 6 + 2 = 5 spaces.
  size_t width = 0;
  for (const OptionSpec& option : options) width = std::max(width, spelled(option).size());
  for (const OptionSpec& option : options) {
    const std::string text = spelled(option);
    out << "  " << text << std::string(width - text.size() + 2, ' ') << option.help << '\n';
  }
}

}  // namespace fontdemo
