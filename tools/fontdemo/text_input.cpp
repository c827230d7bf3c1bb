/*
 * Obtains the text for a command and decides its base direction. inputText takes the operand or
 * reads the file, and rejects malformed UTF-8 and empty text. startsRightToLeft then decodes
 * character by character without checking again, so it must be given text that has passed that
 * check.
 */
#include "text_input.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "demo_layouts.h"

namespace fontdemo {
namespace {

std::string readAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fileText(const std::string& path) {
  if (path == "-") return readAll(std::cin);
  // Binary mode keeps the bytes as they are on platforms that translate line endings, so a "\r"
  // can reach dropFinalLineBreak.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return readAll(file);
}

// The order matters: "\n" goes first so that the "\r" of a "\r\n" is then last. Only one break is
// removed, so "a\n\n" becomes "a\n".
void dropFinalLineBreak(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
}

// Decodes the UTF-8 character at `at` (already checked well-formed) and moves
// past it.
char32_t nextCharacter(const std::string& utf8, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(at);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The mask strips the length bits from the lead byte, and each later byte adds six bits. For D7
  // 90 the length is 2, D7 & 1F is 17, and (17 << 6) | 10 gives U+05D0.
  char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (byte(at + k) & 0x3F);
  at += length;
  return c;
}

struct Range {
  char32_t first, last;
};

// Blocks of right-to-left scripts, with the digits and marks in them that are
// not strong.
const Range kRightToLeft[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}};
// These ranges all lie inside kRightToLeft and are looked up only after a match there.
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
  // Called only for its check; the length is not used. It runs before the text is returned, so
  // callers can decode it freely.
  utf16Length(text);  // throws when it is not UTF-8
  if (text.empty()) throw UsageError("the text is empty");
  return text;
}

// Skips weak and neutral characters until one decides. A character in none of the tables counts as
// left to right, so "12 a" gives false, while digits followed by a Hebrew letter give true.
bool startsRightToLeft(const std::string& utf8) {
  for (size_t at = 0; at < utf8.size();) {
    const char32_t c = nextCharacter(utf8, at);
    if (within(kRightToLeft, c)) {
      if (!within(kWeakInRightToLeft, c)) return true;
    } else if (!within(kNeutral, c)) {
      return false;
    }
  }
  return false;
}

}  // namespace fontdemo
