// What ATSUI needs to know of the catalogue's fonts: ATSUI font IDs are the
// catalogue's font references.
#pragma once

#include <memory>
#include <optional>

#include <ApplicationServices/ATSTypes.h>
#include <ApplicationServices/ATSUnicodeTypes.h>

#include "ats/font_source.h"
#include "ats/mac_character_map.h"

namespace platform::atsui {

// A live font that ATSUI can lay text out with.
bool isUsableFont(ATSUFontID font);

// Em-relative horizontal metrics of a usable font.
std::optional<ATSFontMetrics> fontMetrics(ATSUFontID font);

// And its vertical metrics, as the catalogue reports them: the font's own,
// or synthesised when it has none.
std::optional<ATSFontMetrics> fontVerticalMetrics(ATSUFontID font);

// The Mac character map a usable font maps characters with; nullptr for a
// font with a Unicode or symbol cmap.
std::shared_ptr<const ats::MacCharacterMap> fontMacCharacters(ATSUFontID font);

// Where a usable font's data lives.
std::optional<ats::FontSource> fontSource(ATSUFontID font);

// The font of a style that names none: what fontconfig chooses for
// Helvetica, the documented fallback of the application font, or else the
// first usable font; kATSUInvalidFontID when there is none.
ATSUFontID defaultFont();

}  // namespace platform::atsui
