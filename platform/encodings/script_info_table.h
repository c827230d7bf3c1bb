// The script each Mac language and region is written in, and the Mac text
// encoding that suits it.
#pragma once

#include <CoreServices/TextCommon.h>

namespace platform::encodings {

struct ScriptInfoEntry {
  SInt16 code;                // the language or region code
  ScriptCode script;          // the script it is written in
  ScriptCode otherScript;     // a second script code it is also written with, or -1
  TextEncodingBase encoding;  // the script's encoding, or the modified one it needs
};

const ScriptInfoEntry* languageEntry(LangCode language);  // nullptr when unknown
const ScriptInfoEntry* regionEntry(RegionCode region);    // nullptr when unknown

}  // namespace platform::encodings
