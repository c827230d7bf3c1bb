/*
 * Reads single facts about a catalogue font, and only if ATSUI can use its face. The public
 * functions differ just in the small reader they hand to readUsableFont.
 */
#include "atsui/faces/font_lookup.h"

#include "ats/catalogue_reads.h"

namespace platform::atsui {
namespace {

// There are two ways to get nothing: readFont comes back empty, or the face is unusable and the
// inner optional is empty. value_or folds both into one nullopt.
template <class Read>
auto readUsableFont(ATSUFontID font, Read read) {
  return ats::readFont(font,
                       [&](const ats::Font& entry) {
                         using Value = decltype(read(entry));
                         return entry.face.usableByATSUI() ? std::optional<Value>(read(entry))
                                                           : std::nullopt;
                       })
      .value_or(std::nullopt);
}

}  // namespace

bool isUsableFont(ATSUFontID font) {
  return readUsableFont(font, [](const ats::Font&) { return true; }).has_value();
}

std::optional<ATSFontMetrics> fontMetrics(ATSUFontID font) {
  return readUsableFont(font, [](const ats::Font& entry) { return entry.face.horizontal; });
}

std::optional<ATSFontMetrics> fontVerticalMetrics(ATSUFontID font) {
  return readUsableFont(font, [](const ats::Font& entry) { return entry.face.vertical; });
}

std::optional<ats::FontSource> fontSource(ATSUFontID font) {
  return readUsableFont(font, [](const ats::Font& entry) { return entry.source; });
}

}  // namespace platform::atsui
