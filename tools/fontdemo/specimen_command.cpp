// `fontdemo specimen FONT -o sheet.png|pdf|svg`: a sheet that shows a font:
// its names, a waterfall of one sentence from 8 to 72 pt, a grid of the
// characters it covers under their code points, and one line at 96 pt with
// the baseline, x-height, cap height, ascent and descent of the font's
// metrics drawn as guides. Text, measures and metrics come from the plugin's
// classes; the host's surface draws the guides.
#include <host/graphics.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "catalogue_walk.h"
#include "checked_calls.h"
#include "command.h"
#include "demo_layouts.h"
#include "demo_styles.h"
#include "drawn_text.h"
#include "font_options.h"
#include "font_resolution.h"
#include "json_writer.h"
#include "option_values.h"

namespace fontdemo {
namespace {

// Name codes of the heading.
constexpr int32_t kFamilyName = 1, kStyleName = 2, kFullName = 4, kVersionName = 5;
// Headings and captions use this font instead of the one on show, so they stay readable when that
// font has no Latin letters.
const char* const kLabelFont = "DejaVu Sans";
const char* const kDefaultSentence = "The quick brown fox jumps over the lazy dog. 0123456789";
const double kWaterfallSizes[] = {8, 9, 10, 12, 14, 18, 24, 36, 48, 60, 72};
constexpr double kPageWidth = 720, kMargin = 36;
constexpr int kGridColumns = 18;
// 16 full rows of 18 columns.
constexpr size_t kGridCharacters = 288;
// The width between the margins is 720 - 72 = 648, so a cell is 648 / 18 = 36 points wide.
constexpr double kCellWidth = (kPageWidth - 2 * kMargin) / kGridColumns, kCellHeight = 42;
constexpr double kGridSize = 18, kLabelSize = 6.5, kGuideSize = 96;
const host::Rgba kGuideColour{0.85, 0.2, 0.2, 0.8};
const host::Rgba kRuleColour{0.75, 0.75, 0.75, 1};
constexpr uint32_t kLabelGrey = 0x606060;

// Characters worth a cell: not controls, spaces, surrogates or private use.
bool showable(char32_t c) {
  // The upper bound keeps every accepted character within one UTF-16 unit, three UTF-8 bytes and
  // four hex digits; coveredCharacters, utf8Of and the grid's labels all depend on that.
  // Surrogates and private use are adjacent and share one range.
  return c > 0x20 && !(c >= 0x7F && c <= 0xA0) && c != 0xAD && !(c >= 0x2000 && c <= 0x200F) &&
         !(c >= 0x2028 && c <= 0x202F) && !(c >= 0x205F && c <= 0x206F) &&
         !(c >= 0xD800 && c <= 0xF8FF) && c != 0xFEFF && c < 0xFFF0;
}

std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The top bits go in the first byte and the low six in the second: U+00E9 gives C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // There is no four-byte form, so characters above U+FFFF must not be passed in. The callers
    // hold characters that showable let through.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The first `count` characters of the Basic Multilingual Plane that the font
// itself has glyphs for: candidates laid out a space apart without fallback,
// kept when none of their glyphs is glyph 0.
std::vector<char32_t> coveredCharacters(host::Runtime& runtime, int32_t font, size_t count) {
  // Candidates are laid out in batches, so the search can stop once enough are found instead of
  // laying out the whole plane.
  constexpr size_t kBatch = 256;
  host::Object style = newStyle(runtime);
  setChecked(style, "FontID", font);
  std::vector<char32_t> covered;
  for (char32_t next = 0x21; next < 0xFFF0 && covered.size() < count;) {
    std::vector<char32_t> batch;
    std::string text;
    // next lives in the outer loop, so the following batch carries on where this one stopped.
    for (; next < 0xFFF0 && batch.size() < kBatch; ++next) {
      if (!showable(next)) continue;
      batch.push_back(next);
      // With a space after each one-unit candidate, candidate k sits at UTF-16 index 2k, which is
      // how a glyph is traced back to its character below.
      text += utf8Of(next) + " ";
    }
    if (batch.empty()) break;
    const int32_t length = utf16Length(text);
    host::Object layout = layoutWithRuns(runtime, text, {{0, length, style}});
    // With matching on, another font could supply the glyph and the character would wrongly count
    // as covered.
    setChecked(layout, "TransientFontMatching", false);
    host::Object glyphs =
        callChecked(layout, "GlyphInfo", {0, length, style, false, false}).asObject();
    // Two flags are needed because a character may have several glyphs or none: no glyph leaves
    // seen false, and a single glyph 0 among several is enough to set missing.
    std::vector<bool> missing(batch.size(), false), seen(batch.size(), false);
    // A nil result skips the loop, so nothing is seen and the batch adds no characters.
    for (int32_t i = 0; !glyphs.isNil() && i < glyphs.get("Count").asInteger(); ++i) {
      host::Object glyph = glyphs.call("Item", {i}).asObject();
      const int32_t index = glyph.get("CharIndex").asInteger();
      // Odd indices are the spaces between candidates. Index 6 belongs to batch[3]; the bound
      // keeps the index inside both vectors.
      if (index % 2 != 0 || index / 2 >= static_cast<int32_t>(batch.size())) continue;
      seen[index / 2] = true;
      if (glyph.get("GlyphID").asInteger() == 0) missing[index / 2] = true;
    }
    // The count is checked here too, since a batch can hold more covered characters than are still
    // wanted.
    for (size_t i = 0; i < batch.size() && covered.size() < count; ++i) {
      if (seen[i] && !missing[i]) covered.push_back(batch[i]);
    }
  }
  return covered;
}

struct FontMetrics {
  // Multiply by a point size to get points: an ascent of 0.9 is 86.4 points at 96.
  double ascent, descent, capHeight, xHeight;  // ems; descent negative
};

FontMetrics horizontalMetrics(host::Runtime& runtime, int32_t font) {
  host::Object fontObjectOf = fontObject(runtime, font);
  host::Object metrics = fontObjectOf.call("HorizontalMetrics").asObject();
  if (metrics.isNil()) {
    // The status is read from the same object that made the failed call.
    throw StatusError("HorizontalMetrics", fontObjectOf.get("Lasterror").asInteger());
  }
  return {metrics.get("Ascent").asSingle(), metrics.get("Descent").asSingle(),
          metrics.get("CapHeight").asSingle(), metrics.get("XHeight").asSingle()};
}

struct SheetNames {
  std::string full, family, style, version;
};

SheetNames namesOf(host::Runtime& runtime, int32_t font) {
  // A name the font does not have shows as a dash, so the heading keeps its layout.
  const auto name = [&](int32_t code) { return englishName(runtime, font, code).value_or("-"); };
  return {name(kFullName), name(kFamilyName), name(kStyleName), name(kVersionName)};
}

// Everything on the sheet, placed top down, then drawn once the height is known.
class Sheet {
 public:
  // The runtime is held by reference and must outlive the sheet.
  Sheet(host::Runtime& runtime, int32_t font, int32_t labelFont)
      : runtime_(runtime), font_(font), labelFont_(labelFont) {}

  void label(const std::string& text, double size, uint32_t rgb = 0) {
    // The gap grows with the type: a 22 point heading leaves 8.8 points below it.
    place(text, {labelFont_, size, rgb, true}, kMargin, size * 0.4);
  }
  void sample(const std::string& text, double size, double x, double gapAfter) {
    place(text, {font_, size, 0, false}, x, gapAfter);
  }
  void rule() {
    y_ += 6;
    // y_ is the middle of the stroke, as draw takes half the thickness off again.
    guides_.push_back({kMargin, y_, kPageWidth - 2 * kMargin, 0.5, kRuleColour});
    y_ += 10;
  }

  void waterfall(const std::string& sentence) {
    for (double size : kWaterfallSizes) {
      char pt[16];
      std::snprintf(pt, sizeof pt, "%g pt", size);
      // The size label shares the sample's baseline.
      sample(sentence, size, kMargin + 36, size * 0.25);
      // Refers to the sample just placed. The new Piece copies its baseline before push_back can
      // move the vector's storage; after that the reference must not be used.
      const Piece& line = pieces_.back();
      pieces_.push_back(
          {std::make_unique<DrawnText>(runtime_, pt, TextLook{labelFont_, 7, kLabelGrey, true}),
           kMargin, line.baselineFromTop});
    }
  }

  void grid(const std::vector<char32_t>& characters) {
    for (size_t i = 0; i < characters.size(); ++i) {
      // Position comes from the index alone: character 20 falls in column 2 of row 1, so its left
      // edge is 36 + 2 * 36 = 108. y_ stays still until the whole grid is placed.
      const double left = kMargin + (i % kGridColumns) * kCellWidth;
      const double top = y_ + (i / kGridColumns) * kCellHeight;
      auto glyph = std::make_unique<DrawnText>(runtime_, utf8Of(characters[i]),
                                               TextLook{font_, kGridSize, 0, false});
      // The width must be taken before the pointer is moved into pieces_. A glyph wider than its
      // cell gets a negative offset and sticks out equally on both sides.
      const double glyphX = left + (kCellWidth - glyph->width()) / 2;
      pieces_.push_back({std::move(glyph), glyphX, top + kGridSize * 1.1});
      char code[8];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(characters[i]));
      auto label = std::make_unique<DrawnText>(runtime_, code,
                                               TextLook{labelFont_, kLabelSize, kLabelGrey, true});
      const double labelX = left + (kCellWidth - label->width()) / 2;
      pieces_.push_back({std::move(label), labelX, top + kCellHeight - 8});
      guides_.push_back({left, top + kCellHeight - 2, kCellWidth - 4, 0.25, kRuleColour});
    }
    // Rounds up, so a last row that is partly filled still gets its height: 19 characters take 2
    // rows, 18 take 1, and none take 0.
    const size_t rows = (characters.size() + kGridColumns - 1) / kGridColumns;
    y_ += rows * kCellHeight + 6;
  }

  void guidedLine(const std::string& text, const FontMetrics& m) {
    auto line = std::make_unique<DrawnText>(runtime_, text, TextLook{font_, kGuideSize, 0, false});
    const double baseline = y_ + m.ascent * kGuideSize;
    // The sample starts 30 points in from the margin, so 60 extra lets the guides reach 30 points
    // past it on both sides, up to the printable width.
    const double width = std::min(line->width() + 60, kPageWidth - 2 * kMargin);
    const struct {
      const char* name;
      double height;  // above the baseline, in ems
    } guides[] = {{"ascent", m.ascent},
                  {"cap height", m.capHeight},
                  {"x-height", m.xHeight},
                  {"baseline", 0},
                  {"descent", m.descent}};
    for (const auto& g : guides) {
      // y_ counts downwards, so heights are subtracted. A descent of -0.25 lands 24 points below
      // the baseline.
      const double at = baseline - g.height * kGuideSize;
      guides_.push_back({kMargin, at, width, 0.6, kGuideColour});
      // The caption's baseline is 2.5 points under the guide, which puts the small letters about
      // level with the line.
      pieces_.push_back(
          {std::make_unique<DrawnText>(runtime_, g.name, TextLook{labelFont_, 7, 0xC03030, true}),
           kMargin + width + 4, at + 2.5});
    }
    pieces_.push_back({std::move(line), kMargin + 30, baseline});
    // Subtracting the negative descent moves down to the bottom of the line.
    y_ = baseline - m.descent * kGuideSize + 12;
  }

  // Depends on how far y_ has come, so it is final only when everything has been placed.
  double height() const { return std::ceil(y_ + kMargin); }

  void draw(host::Graphics& graphics) const {
    // Places are measured down from the top but the surface measures up from the bottom, so every
    // y is turned over with h.
    const double h = height();
    // The order is the stacking: white page, then guides, then text on top of them.
    graphics.fillRect(0, 0, kPageWidth, h, {1, 1, 1, 1});
    for (const Guide& g : guides_)
      graphics.fillRect(g.x, h - g.top - g.thickness / 2, g.width, g.thickness, g.colour);
    for (const Piece& p : pieces_) p.text->draw(graphics, p.x, h - p.baselineFromTop);
  }

 private:
  struct Piece {
    std::unique_ptr<DrawnText> text;
    double x, baselineFromTop;
  };
  struct Guide {
    double x, top, width, thickness;
    host::Rgba colour;
  };

  void place(const std::string& text, const TextLook& look, double x, double gapAfter) {
    auto line = std::make_unique<DrawnText>(runtime_, text, look);
    // y_ enters as the top of the line, is moved to the baseline, and leaves below the descent and
    // the gap. DrawnText's descent is added as a positive distance, unlike the one in FontMetrics.
    y_ += line->ascent();
    const double baseline = y_;
    y_ += line->descent() + gapAfter;
    pieces_.push_back({std::move(line), x, baseline});
  }

  host::Runtime& runtime_;
  int32_t font_, labelFont_;
  double y_ = kMargin;
  std::vector<Piece> pieces_;
  std::vector<Guide> guides_;
};

int runSpecimen(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const std::optional<std::string> output = line.value("-o");
  if (!output) throw UsageError("wants -o FILE (.png, .pdf or .svg)", true);
  const host::GraphicsFormat format = outputFormat(*output);
  const std::optional<std::string> dpi = line.value("--dpi");
  const double resolution = dpi ? numberIn("--dpi", *dpi, 18, 2400) : 72;
  const int32_t font = operandFont(runtime, line);
  const int32_t labelFont = resolveFont(runtime, kLabelFont);
  const std::string sentence = line.value("--sentence").value_or(kDefaultSentence);
  utf16Length(sentence);  // throws when it is not UTF-8

  const SheetNames names = namesOf(runtime, font);
  const FontMetrics metrics = horizontalMetrics(runtime, font);
  const std::vector<char32_t> characters = coveredCharacters(runtime, font, kGridCharacters);

  Sheet sheet(runtime, font, labelFont);
  sheet.label(names.full, 22);
  sheet.label("family " + names.family + "   style " + names.style, 10, kLabelGrey);
  sheet.label(names.version, 10, kLabelGrey);
  sheet.rule();
  sheet.waterfall(sentence);
  sheet.rule();
  // The search stops at kGridCharacters, so 288 here means at least that many.
  sheet.label(std::to_string(characters.size()) + " characters the font covers, from U+0021", 8,
              kLabelGrey);
  sheet.grid(characters);
  sheet.rule();
  // The letters reach the guides: H the cap height, x the x-height, b the ascenders, g and p the
  // descenders; é adds an accent.
  sheet.guidedLine("Hxbgpé", metrics);

  // Created after the placing because the page height is needed. A font that fails earlier throws
  // before the surface is given the output path.
  host::Graphics graphics(format, *output, kPageWidth, sheet.height(), resolution);
  sheet.draw(graphics);
  // Comes before the report, so no success is printed if finishing throws.
  graphics.finish();

  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginObject().key("output").value(*output).key("fullName").value(names.full);
    json.key("family").value(names.family).key("style").value(names.style);
    json.key("version")
        .value(names.version)
        .key("characters")
        .value(static_cast<int>(characters.size()));
    json.key("width").value(graphics.width()).key("height").value(graphics.height()).endObject();
  } else {
    out << "specimen of " << names.full << ": " << characters.size() << " characters, "
        << graphics.width() << "x" << graphics.height() << ", in " << *output << '\n';
  }
  return 0;
}

}  // namespace

const Command kSpecimenCommand{
    "specimen",
    "a specimen sheet of a font: names, a waterfall, its characters, its metrics as guides",
    {"FONT", 0, 1,
     joined(fontOptions(false),
            {{"-o", "FILE", "the sheet; its extension chooses the format: .png, .pdf or .svg"},
             {"--dpi", "N", "resolution of a PNG (18 to 2400, default 72)"},
             {"--sentence", "TEXT", "the waterfall's sentence"},
             kJsonOption})},
    &runSpecimen};

}  // namespace fontdemo
