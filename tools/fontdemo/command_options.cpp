/*
 * Looks up options in a plain word list and converts their text to numbers, throwing
 * std::invalid_argument for whatever does not fit. Checking names and fetching values are separate
 * scans of the same words.
 */
#include "command_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace fontdemo {
namespace {

bool contains(const std::vector<std::string>& names, const std::string& word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

std::invalid_argument notANumber(const std::string& name, const std::string& text) {
  return std::invalid_argument(name + " wants a number, not \"" + text + "\"");
}

}  // namespace

std::optional<std::string> optionValue(const Arguments& args, const std::string& name) {
  // The first match wins here, unlike CommandLine::value, which returns the last.
  for (size_t i = 0; i < args.words.size(); ++i) {
    if (args.words[i] != name) continue;
    if (i + 1 == args.words.size()) throw std::invalid_argument(name + " wants a value");
    return args.words[i + 1];
  }
  return std::nullopt;
}

void requireKnownOptions(const Arguments& args, const std::vector<std::string>& flags,
                         const std::vector<std::string>& valued) {
  for (size_t i = 0; i < args.words.size(); ++i) {
    const std::string& word = args.words[i];
    if (contains(flags, word)) continue;
    if (contains(valued, word)) {
      ++i;  // its value
      continue;
    }
    throw std::invalid_argument("unknown option \"" + word + "\"");
  }
}

double numberOption(const std::string& name, const std::string& text) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // look like a failure.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "12pt" stops at "p" and is refused.
  if (text.empty() || *end != '\0' || errno == ERANGE) throw notANumber(name, text);
  return value;
}

int32_t integerOption(const std::string& name, const std::string& text, int base) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, base);
  // Parsing in the wider type lets the range be tested before narrowing: 3000000000 fits long long
  // but exceeds 2147483647, so it is refused instead of wrapping.
  if (text.empty() || *end != '\0' || errno == ERANGE ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw notANumber(name, text);
  }
  return static_cast<int32_t>(value);
}

}  // namespace fontdemo
