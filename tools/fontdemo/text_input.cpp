/*
 * Fetches the text a command works on, from an operand, a file or standard input, and tells
 * whether it begins right to left. inputText insists on one source, drops a final line break from
 * file text only, and returns text that is not empty and has passed the UTF-8 check.
 * startsRightToLeft works separately: it decodes its string and lets the first character with a
 * strong direction decide, going by the range tables.
 */
#include "text_input.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "demo_layouts.h"
#include "unicode_text.h"

namespace fontdemo {
namespace {

std::string readAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fileText(const std::string& path) {
  if (path == "-") return readAll(std::cin);
  // With an error code the folder check does not throw; if it fails, the open below reports the
  // problem.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw std::runtime_error(path + " is a folder, not a text file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  try {
    return readAll(file);
  } catch (const std::ios_base::failure&) {
    // The stream library's own words name its buffer, not the file.
    throw std::runtime_error("cannot read " + path);
  }
}

// Removes one line break at most, "\n" before "\r" so that "\r\n" goes whole: "a\r\n" gives "a",
// but "a\n\n" keeps "a\n".
void dropFinalLineBreak(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
}

struct Range {
  char32_t first, last;
};

// Blocks of right-to-left scripts, with the digits and marks in them that are
// not strong.
const Range kRightToLeft[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}};
const Range kWeakInRightToLeft[] = {{0x0591, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x066D},
                                    {0x06D6, 0x06ED}, {0x06F0, 0x06F9}, {0x0660, 0x0669}};
// Neither direction: punctuation, symbols, marks, spaces, digits, emoji.
const Range kNeutral[] = {{0x0000, 0x0040}, {0x005B, 0x0060},   {0x007B, 0x00BF},
                          {0x00D7, 0x00D7}, {0x00F7, 0x00F7},   {0x02B9, 0x036F},
                          {0x2000, 0x2BFF}, {0x3000, 0x303F},   {0xFE00, 0xFE0F},
                          {0xFF00, 0xFF20}, {0x1F000, 0x1FAFF}, {0xE0000, 0xE007F}};

template <size_t N>
bool within(const Range (&ranges)[N], char32_t c) {
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

}  // namespace

const OptionSpec kTextFileOption{"--text-file", "FILE",
                                 "take the text from the file (- for standard input)"};

std::string inputText(const CommandLine& line) {
  const std::optional<std::string> file = line.value("--text-file");
  if (file && !line.operands.empty()) throw UsageError("a TEXT or --text-file, not both");
  if (!file && line.operands.empty()) throw UsageError("wants TEXT or --text-file FILE", true);
  std::string text = file ? fileText(*file) : line.operands.front();
  if (file) dropFinalLineBreak(text);
  utf16Length(text);  // throws when it is not UTF-8
  // Checked after the line break is dropped, so a file holding just a newline is refused too.
  if (text.empty()) throw UsageError("the text is empty");
  return text;
}

bool startsRightToLeft(const std::string& utf8) {
  for (const char32_t c : charactersOf(utf8)) {
    if (within(kRightToLeft, c)) {
      if (!within(kWeakInRightToLeft, c)) return true;
    } else if (!within(kNeutral, c)) {
      return false;
    }
  }
  return false;
}

}  // namespace fontdemo
