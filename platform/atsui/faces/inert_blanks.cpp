#include "atsui/faces/inert_blanks.h"

#include <cstdint>
#include <memory>

#include <hb-ot.h>

#include "atsui/faces/font_keyed_cache.h"
#include "atsui/faces/hb_font_cache.h"

namespace platform::atsui {
namespace {

// Fonts and scripts whose glyphs read by shaping are kept at most.
constexpr size_t kKeptFonts = 64;

struct SetDeleter {
  void operator()(hb_set_t* set) const { hb_set_destroy(set); }
};
using GlyphSet = std::unique_ptr<hb_set_t, SetDeleter>;

struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};

// The glyphs some step of shaping the font reads; every glyph when the font
// shapes by tables whose reading is not known here.
struct ReadGlyphs {
  GlyphSet glyphs{hb_set_create()};
  bool everyGlyph = false;
};

uint16_t bigEndian16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

// The glyphs of the pairs of an OpenType 'kern' table, which HarfBuzz
// applies where GPOS does not kern the script; false for a table of another
// kind (Apple's, or pairs by class).
bool addKerningPairs(hb_face_t* face, hb_set_t* glyphs) {
  std::unique_ptr<hb_blob_t, BlobDeleter> blob(
      hb_face_reference_table(face, HB_TAG('k', 'e', 'r', 'n')));
  unsigned length = 0;
  const auto* table = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob.get(), &length));
  if (length == 0) return true;
  if (length < 4 || bigEndian16(table) != 0) return false;
  const uint16_t subtables = bigEndian16(table + 2);
  size_t offset = 4;
  for (uint16_t index = 0; index < subtables; ++index) {
    if (offset + 14 > length) return false;
    const uint8_t* subtable = table + offset;
    const uint16_t subtableLength = bigEndian16(subtable + 2);
    const uint16_t format = bigEndian16(subtable + 4) >> 8;
    const uint16_t pairs = bigEndian16(subtable + 6);
    if (format != 0 || offset + 14 + size_t{pairs} * 6 > length) return false;
    for (uint16_t pair = 0; pair < pairs; ++pair) {
      const uint8_t* entry = subtable + 14 + size_t{pair} * 6;
      hb_set_add(glyphs, bigEndian16(entry));
      hb_set_add(glyphs, bigEndian16(entry + 2));
    }
    // A format 0 subtable's length field wraps past 64 KiB: its pairs say
    // where it ends.
    offset += subtableLength >= 14 + size_t{pairs} * 6 ? subtableLength : 14 + size_t{pairs} * 6;
  }
  return true;
}

// The lookups of the table that shaping text of the script may apply: those
// of the features (of every language) under the script the font has for it,
// chosen as HarfBuzz chooses (the script's own tags, else the default
// script, else Latin), and those no feature names, which other lookups may
// call.
void addLookupsFor(hb_face_t* face, hb_tag_t table, hb_script_t script, hb_set_t* lookups) {
  hb_tag_t tags[HB_OT_MAX_TAGS_PER_SCRIPT] = {};
  unsigned count = HB_OT_MAX_TAGS_PER_SCRIPT, languages = 0;
  hb_ot_tags_from_script_and_language(script, HB_LANGUAGE_INVALID, &count, tags, &languages,
                                      nullptr);
  unsigned index = 0;
  hb_tag_t chosen[2] = {HB_TAG_NONE, HB_TAG_NONE};
  if (hb_ot_layout_table_select_script(face, table, count, tags, &index, &chosen[0]) ||
      chosen[0] != HB_TAG_NONE) {
    hb_ot_layout_collect_lookups(face, table, chosen, nullptr, nullptr, lookups);
  }
  GlyphSet named(hb_set_create());
  hb_ot_layout_collect_lookups(face, table, nullptr, nullptr, nullptr, named.get());
  const unsigned total = hb_ot_layout_table_get_lookup_count(face, table);
  for (unsigned lookup = 0; lookup < total; ++lookup) {
    if (!hb_set_has(named.get(), lookup)) hb_set_add(lookups, lookup);
  }
}

std::shared_ptr<const ReadGlyphs> readGlyphsOf(hb_face_t* face, hb_script_t script) {
  auto read = std::make_shared<ReadGlyphs>();
  const hb_tag_t aat[] = {HB_TAG('m', 'o', 'r', 'x'), HB_TAG('m', 'o', 'r', 't'),
                          HB_TAG('k', 'e', 'r', 'x')};
  for (const hb_tag_t tag : aat) {
    std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_face_reference_table(face, tag));
    if (hb_blob_get_length(blob.get()) != 0) read->everyGlyph = true;
  }
  if (!addKerningPairs(face, read->glyphs.get())) read->everyGlyph = true;
  for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    GlyphSet lookups(hb_set_create());
    addLookupsFor(face, table, script, lookups.get());
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups.get(), &lookup);) {
      hb_ot_layout_lookup_collect_glyphs(face, table, lookup, read->glyphs.get(),
                                         read->glyphs.get(), read->glyphs.get(), nullptr);
    }
    if (!hb_set_allocation_successful(lookups.get())) read->everyGlyph = true;
  }
  if (!hb_set_allocation_successful(read->glyphs.get())) read->everyGlyph = true;
  return read;
}

std::shared_ptr<const ReadGlyphs> keptReadGlyphs(ATSUFontID font, hb_script_t script,
                                                 const HarfBuzzFont& shaping) {
  using Key = std::pair<ATSUFontID, hb_script_t>;
  static auto* const kept = new FontKeyedCache<Key, std::shared_ptr<const ReadGlyphs>>(kKeptFonts);
  return kept->get(Key{font, script},
                   [&] { return readGlyphsOf(hb_font_get_face(shaping.get()), script); });
}

}  // namespace

std::optional<BlankAdvance> inertBlankAdvance(ATSUFontID font, UTF32Char character,
                                              hb_script_t script) {
  const HarfBuzzFont shaping = harfBuzzFont(font);
  hb_codepoint_t glyph = 0;
  if (!shaping || !hb_font_get_nominal_glyph(shaping.get(), character, &glyph) || glyph == 0) {
    return std::nullopt;
  }
  hb_glyph_extents_t extents{};
  if (!hb_font_get_glyph_extents(shaping.get(), glyph, &extents) || extents.width != 0 ||
      extents.height != 0) {
    return std::nullopt;
  }
  const std::shared_ptr<const ReadGlyphs> read = keptReadGlyphs(font, script, shaping);
  if (read->everyGlyph || hb_set_has(read->glyphs.get(), glyph)) return std::nullopt;
  return BlankAdvance{hb_font_get_glyph_h_advance(shaping.get(), glyph), shaping.unitsPerEm()};
}

}  // namespace platform::atsui
