#include "atsui/faces/font_lookup.h"

#include <array>

#include "ats/catalogue_reads.h"

namespace platform::atsui {
namespace {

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

// Details are read outside the catalogue's lock, once the font is known usable.
template <class Read>
auto readUsableFontDetails(ATSUFontID font, Read read)
    -> std::optional<decltype(read(std::declval<const ats::FaceDetails&>()))> {
  if (!isUsableFont(font)) return std::nullopt;
  return ats::readFontDetails(font, read);
}

}  // namespace

bool isUsableFont(ATSUFontID font) {
  // Asked for every line: each thread keeps the answers it was given lately,
  // which hold while the catalogue's generation stays (a font leaves with a
  // new one), instead of taking the catalogue's lock that all threads share.
  struct Answer {
    ATSGeneration generation = 0;  // the catalogue's start at 1
    ATSUFontID font = kATSUInvalidFontID;
    bool usable = false;
  };
  thread_local std::array<Answer, 16> answers;
  const ATSGeneration generation = ats::sharedCatalogue().generation();
  Answer& answer = answers[font % answers.size()];
  if (answer.generation != generation || answer.font != font) {
    const bool usable = readUsableFont(font, [](const ats::Font&) { return true; }).has_value();
    answer = Answer{generation, font, usable};
  }
  return answer.usable;
}

std::optional<ATSFontMetrics> fontMetrics(ATSUFontID font) {
  return readUsableFontDetails(font,
                               [](const ats::FaceDetails& details) { return details.horizontal; });
}

std::optional<ATSFontMetrics> fontVerticalMetrics(ATSUFontID font) {
  return readUsableFontDetails(font,
                               [](const ats::FaceDetails& details) { return details.vertical; });
}

std::shared_ptr<const ats::MacCharacterMap> fontMacCharacters(ATSUFontID font) {
  return readUsableFontDetails(
             font, [](const ats::FaceDetails& details) { return details.macCharacters; })
      .value_or(nullptr);
}

std::optional<ats::FontSource> fontSource(ATSUFontID font) {
  return readUsableFont(font, [](const ats::Font& entry) { return entry.source; });
}

}  // namespace platform::atsui
