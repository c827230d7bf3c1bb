#include "atsui/faces/font_lookup.h"

#include "ats/catalogue_reads.h"
#include "atsui/faces/thread_catalogue_answers.h"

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

// Details are read outside the catalogue's lock, once the font is known usable.
template <class Read>
auto readUsableFontDetails(ATSUFontID font, Read read)
    -> std::optional<decltype(read(std::declval<const ats::FaceDetails&>()))> {
  if (!isUsableFont(font)) return std::nullopt;
  return ats::readFontDetails(font, read);
}

}  // namespace

bool isUsableFont(ATSUFontID font) {
  // Asked for every line: each thread keeps the answers it was given lately
  // instead of taking the catalogue's lock, which all threads share.
  thread_local ThreadCatalogueAnswers<ATSUFontID, bool, 16> answers;
  return answers.get(font, font, [font] {
    return readUsableFont(font, [](const ats::Font&) { return true; }).has_value();
  });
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
