// What the Unicode character database (ICU's) says of characters: whether a
// character is one a font could draw, and the scripts characters belong to.
#pragma once

#include <string>
#include <vector>

namespace fontdemo {

// An assigned character that is neither a control, a white space nor a
// surrogate: one that a font draws with a glyph of its own.
bool drawable(char32_t c);

// The drawable characters of first...last.
std::u32string drawableIn(char32_t first, char32_t last);

// Every drawable character of Unicode but those for private use and the
// invisible format characters (soft hyphen, joiners, marks of direction).
std::u32string everyDrawableCharacter();

// ICU's name of the character's script ("Devanagari"); "" for the characters
// many scripts share.
std::string scriptOf(char32_t c);

bool isLetter(char32_t c);

struct Script {
  std::string name;           // "Devanagari"
  std::u32string characters;  // every drawable character of the script
};

// The scripts of the characters, in the order they first come, without the
// characters that many scripts share (punctuation, digits, combining marks).
std::vector<Script> scriptsOf(const std::u32string& characters);

}  // namespace fontdemo
