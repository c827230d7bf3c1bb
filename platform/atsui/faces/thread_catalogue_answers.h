// What one thread was told lately about the catalogue's fonts (whether a
// font is usable, which font falls back for a character), for the answers
// it is asked for over and over: each holds while the catalogue's generation
// stays, since fonts come and go only with a new one. A thread finds them
// without a lock and writes nothing another thread reads. For a
// thread_local: Count places, a key taking the one its hash names.
#pragma once

#include <array>
#include <cstddef>

#include <ApplicationServices/ATSTypes.h>

#include "ats/catalogue_instance.h"

namespace platform::atsui {

template <typename Key, typename Answer, size_t Count>
class ThreadCatalogueAnswers {
 public:
  // The answer kept for key, else what ask() gives, kept in its place.
  template <typename Ask>
  Answer get(const Key& key, size_t hash, Ask&& ask) {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    Place& place = places_[hash % Count];
    if (place.generation != generation || !(place.key == key)) {
      // Asked before it is kept: the catalogue may change meanwhile, and
      // the answer is then kept under the generation it was asked at.
      const Answer answer = ask();
      place = Place{generation, key, answer};
    }
    return place.answer;
  }

 private:
  struct Place {
    ATSGeneration generation = 0;  // the catalogue's start at 1
    Key key{};
    Answer answer{};
  };
  std::array<Place, Count> places_{};
};

}  // namespace platform::atsui
