// What the catalogue commands share: walking the fonts and families and reading host strings as
// text. Everything goes through the host runtime and the plugin's classes.
#pragma once

#include <host/host.h>

#include <optional>
#include <string>
#include <vector>

namespace fontdemo {

// Loads the companion plugin that provides CFStringVXN, from FONTDEMO_COMPANION
// or where it was built; without it, family names read nil.
void loadCompanion(host::Runtime& runtime);

std::vector<host::Object> allFonts(host::Runtime& runtime);
std::vector<host::Object> allFamilies(host::Runtime& runtime);

// The text of the font's name record with this name code: in English (a
// Microsoft or Macintosh record), else the first that reads as text in any
// language; nothing when the table has none.
std::optional<std::string> readableName(host::Runtime& runtime, int32_t fontID, int32_t nameCode);

// The family name (name code 1) in the font's own name table, which is the
// family the catalogue files the font under; nothing when the table has none.
std::optional<std::string> familyOfFont(host::Runtime& runtime, const host::Object& font);

// A host string's text in UTF-8; nothing for nil or for bytes that have no
// known encoding.
std::optional<std::string> textOf(const host::Value& value);

}  // namespace fontdemo
