// One way for every command to find a font by the name a person gives: a full
// name, a PostScript name or a family name, in any platform's name records,
// exactly first and then without regard to case.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace fontdemo {

struct FaceStyle {
  bool bold = false;
  bool italic = false;
};

class FontNotFound : public std::runtime_error {
 public:
  explicit FontNotFound(const std::string& name);
};

// The ATSUI font ID (the same number as the font's ATSFontRef) of the named
// font. A family name gives the family's face for the style: its regular
// face, or the bold or italic one. A name that no font carries is taken as
// people type it (fontconfig's aliases, generic families and family:style
// patterns, or the start of family names), and standard error says which
// face that chose and why. Throws FontNotFound.
int32_t resolveFont(host::Runtime& runtime, const std::string& name, FaceStyle style = {});

// The face's full name (else its PostScript name), for saying which face a
// command used.
std::string faceName(host::Runtime& runtime, int32_t fontID);

// An ATSFontVXN for the font ID.
host::Object fontObject(host::Runtime& runtime, int32_t fontID);

}  // namespace fontdemo
