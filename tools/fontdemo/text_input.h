// The text a command lays out: its TEXT operand, or the contents of
// --text-file FILE ("-" for standard input). Checked to be UTF-8.
#pragma once

#include <string>

#include "command_line.h"

namespace fontdemo {

extern const OptionSpec kTextFileOption;

// Throws UsageError when there is no text, or both a TEXT and a file. One
// line break at the end of a file is not part of the text.
std::string inputText(const CommandLine& line);

// Whether the text's first strong character is written right to left
// (Hebrew, Arabic, Syriac, Thaana, N'Ko and the other right-to-left scripts);
// false when it has none.
bool startsRightToLeft(const std::string& utf8);

}  // namespace fontdemo
