// A command's words split into options and operands by the command's own
// option table, and its usage printed from the same table.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fontdemo {

struct OptionSpec {
  const char* name;   // "--size", "-o"
  const char* value;  // what the value is ("PT"); nullptr for a flag
  const char* help;
};

// A mistake in the command line; the command's usage goes with it.
class UsageError : public std::invalid_argument {
 public:
  // wholeUsage: print every option (for an unknown option or a wrong number of
  // operands), else only the command's synopsis (for a bad value).
  explicit UsageError(const std::string& message, bool wholeUsage = false)
      : std::invalid_argument(message), wholeUsage_(wholeUsage) {}
  bool wholeUsage() const { return wholeUsage_; }

 private:
  bool wholeUsage_;
};

struct CommandLine {
  std::vector<std::string> operands;
  std::vector<std::pair<std::string, std::string>> options;  // in order; "" for a flag
  bool help = false;                                         // --help or -h

  bool has(const std::string& name) const;
  std::optional<std::string> value(const std::string& name) const;  // the last one given
};

struct CommandSyntax {
  const char* operands;  // "TEXT", "FONT", "" for none
  size_t minOperands;
  size_t maxOperands;
  std::vector<OptionSpec> options;
};

// "--" ends the options; "--name=value" is "--name value". Throws UsageError
// for an unknown option, a missing value or a wrong number of operands, unless
// --help or -h comes first.
CommandLine parseCommandLine(const CommandSyntax& syntax, const std::vector<std::string>& words);

// The options of `first` followed by those of `second`.
std::vector<OptionSpec> joined(std::vector<OptionSpec> first,
                               const std::vector<OptionSpec>& second);

void printSynopsis(std::ostream& out, const char* command, const CommandSyntax& syntax);
void printOptions(std::ostream& out, const std::vector<OptionSpec>& options);

}  // namespace fontdemo
