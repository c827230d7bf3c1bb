// Names as people type them, which no font carries: aliases ("Times New
// Roman"), generic families ("sans-serif") and family:style patterns
// ("DejaVu Serif:bold"), turned into a face by fontconfig's substitution the
// way fc-match does. The face is then found by its PostScript name through
// the plugin, whose own lookups match names exactly.
#pragma once

#include <optional>
#include <string>

#include "font_resolution.h"

namespace fontdemo {

struct Substitution {
  std::string postscriptName;  // of the face fontconfig chose
  std::string fullName;
  std::string reason;  // why it is the face: "fontconfig substitutes ... for ..."
};

// fontconfig's choice for the name, or nothing when fontconfig would only
// fall back on the face it gives any name it does not know.
std::optional<Substitution> substitutedFace(const std::string& name, FaceStyle style);

}  // namespace fontdemo
