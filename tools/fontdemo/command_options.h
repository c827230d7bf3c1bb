// Options of the form "--name" and "--name VALUE" among a subcommand's words,
// for the commands that take more than a flag.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command.h"

namespace fontdemo {

// The word after the option; nothing when the option is absent. Throws when
// the option is the last word.
std::optional<std::string> optionValue(const Arguments& args, const std::string& name);

// Throws std::invalid_argument naming the first word that is neither one of
// the flags, nor one of the valued options, nor the value after one.
void requireKnownOptions(const Arguments& args, const std::vector<std::string>& flags,
                         const std::vector<std::string>& valued);

// The option's value as a number; throws std::invalid_argument when it is not
// one, or not all of the word is.
double numberOption(const std::string& name, const std::string& text);
int32_t integerOption(const std::string& name, const std::string& text, int base = 10);

}  // namespace fontdemo
