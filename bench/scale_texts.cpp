/*
 * Builds the benchmark texts at an exact length in UTF-16 units. The prose file is read once, its
 * whitespace collapsed, and kept; prose and mixedProse derive from that copy, while
 * devanagariProse repeats a fixed word list. Each passes its unit through repeated, which pads and
 * cuts it. toUtf8 converts a finished text for callers that take bytes.
 */
#include "scale_texts.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace bench::scale {
namespace {

std::u16string joinedProse() {
  std::ifstream file(kProseFile);
  std::stringstream content;
  content << file.rdbuf();
  std::u16string joined;
  bool space = false;
  for (const char c : content.str()) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
      // A space is only noted here and written before the next word, so leading and trailing
      // whitespace vanish.
      space = !joined.empty();
      continue;
    }
    if (space) joined += u' ';
    space = false;
    joined += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  return joined;
}

const std::u16string& oneParagraph() {
  static const std::u16string text = joinedProse();
  return text;
}

std::u16string repeated(const std::u16string& unit, size_t length) {
  std::u16string text;
  // An unreadable file thus gives an empty text, which main tests with prose(1).
  if (unit.empty()) return text;
  text.reserve(length + unit.size() + 1);
  while (text.size() < length) text += unit + u' ';
  // The cut may fall inside a word.
  text.resize(length);
  return text;
}

const std::vector<std::u16string>& wordsOf(Mix mix) {
  static const std::vector<std::u16string> devanagari = {u"हिन्दी", u"भाषा", u"स्वतंत्रता", u"प्रोग्राम"};
  static const std::vector<std::u16string> hebrewArabic = {u"שלום", u"مرحبا", u"חופשי",
                                                           u"البرنامج"};
  return mix == Mix::Devanagari ? devanagari : hebrewArabic;
}

}  // namespace

std::u16string prose(size_t length) {
  return repeated(oneParagraph(), length);
}

std::u16string mixedProse(Mix mix, size_t length) {
  const std::vector<std::u16string>& words = wordsOf(mix);
  std::u16string unit;
  size_t latinWords = 0, inserted = 0;
  for (const char16_t c : oneParagraph()) {
    unit += c;
    // The count advances only on spaces, so a word goes in after every eighth one.
    if (c != u' ' || ++latinWords % 8 != 0) continue;
    unit += words[inserted++ % words.size()];
    unit += u' ';
  }
  return repeated(unit, length);
}

std::u16string devanagariProse(size_t length) {
  std::u16string unit;
  for (const std::u16string& word : wordsOf(Mix::Devanagari)) unit += word + u' ';
  // repeated adds the separating space itself.
  unit.pop_back();
  return repeated(unit, length);
}

std::string toUtf8(const std::u16string& text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char16_t c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // For example, U+0939 becomes E0 A4 B9.
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace bench::scale
