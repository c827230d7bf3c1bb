/*
 * Asks ICU's property data whether a character is drawable and which script it has. scriptsOf goes
 * both ways: scriptCodeOf turns characters into script codes, then charactersOfScript expands each
 * code into the whole script, filtered by drawable. No state is kept between calls.
 */
#include "unicode_scripts.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>

namespace fontdemo {
namespace {

std::u32string charactersOfScript(UScriptCode script) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), &uset_close);
  uset_applyIntPropertyValue(set.get(), UCHAR_SCRIPT, script, &status);
  std::u32string characters;
  if (U_FAILURE(status)) return characters;
  for (int32_t i = 0; i < uset_getItemCount(set.get()); ++i) {
    UChar32 first = 0, last = 0;
    // ICU calls do nothing when handed a failed status, so it is reset for each item.
    status = U_ZERO_ERROR;
    // A return of 0 means a range of code points; a positive value is a multi-character string and
    // a negative one an error, and both are skipped.
    if (uset_getItem(set.get(), i, &first, &last, nullptr, 0, &status) != 0) continue;
    characters += drawableIn(static_cast<char32_t>(first), static_cast<char32_t>(last));
  }
  return characters;
}

// The character's script; USCRIPT_INVALID_CODE for the characters many
// scripts share.
UScriptCode scriptCodeOf(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode code = uscript_getScript(static_cast<UChar32>(c), &status);
  // Folded into one code so that callers have a single value to test.
  const bool shared =
      code == USCRIPT_COMMON || code == USCRIPT_INHERITED || code == USCRIPT_UNKNOWN;
  return U_FAILURE(status) || shared ? USCRIPT_INVALID_CODE : code;
}

}  // namespace

bool drawable(char32_t c) {
  const auto code = static_cast<UChar32>(c);
  const int8_t type = u_charType(code);
  return type != U_UNASSIGNED && type != U_CONTROL_CHAR && type != U_SURROGATE &&
         !u_isUWhiteSpace(code);
}

std::u32string drawableIn(char32_t first, char32_t last) {
  std::u32string characters;
  // Both ends are included, and first > last gives an empty result. The 0x10FFFF limit also ends
  // the loop when last is the largest char32_t, where c would otherwise wrap to 0.
  for (char32_t c = first; c <= last && c <= 0x10FFFF; ++c) {
    if (drawable(c)) characters += c;
  }
  return characters;
}

std::u32string everyDrawableCharacter() {
  std::u32string characters;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const int8_t type = u_charType(static_cast<UChar32>(c));
    if (drawable(c) && type != U_PRIVATE_USE_CHAR && type != U_FORMAT_CHAR) characters += c;
  }
  return characters;
}

std::string scriptOf(char32_t c) {
  const UScriptCode code = scriptCodeOf(c);
  return code == USCRIPT_INVALID_CODE ? "" : uscript_getName(code);
}

bool isLetter(char32_t c) {
  return u_isalpha(static_cast<UChar32>(c)) != 0;
}

std::vector<Script> scriptsOf(const std::u32string& characters) {
  std::vector<UScriptCode> codes;
  for (char32_t c : characters) {
    const UScriptCode code = scriptCodeOf(c);
    if (code == USCRIPT_INVALID_CODE) continue;
    // A linear search keeps first-seen order: "aя1b" gives Latin, then Cyrillic, the digit having
    // been skipped.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  std::vector<Script> scripts;
  for (UScriptCode code : codes)
    scripts.push_back({uscript_getName(code), charactersOfScript(code)});
  return scripts;
}

}  // namespace fontdemo
