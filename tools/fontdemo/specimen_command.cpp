// `fontdemo specimen FONT -o sheet.png|pdf|svg`: a sheet that shows a font
// on paper-sized pages: its names, a waterfall of a sample from 8 to 72 pt,
// a few of its letters at 96 pt with the baseline, x-height, cap height,
// ascent and descent of the font's metrics drawn as guides, a variable
// font's axes and the sample at each of its named instances, and a grid of
// the characters it covers under their code points (every one, page after
// page, with --all). The sample is the font's own sample text, else a
// sample in the script it covers most, made of characters it covers. Text,
// measures, metrics and coverage come from the plugin's classes; the host's
// surface draws the guides.
#include <host/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "catalogue_walk.h"
#include "character_coverage.h"
#include "checked_calls.h"
#include "command.h"
#include "drawn_text.h"
#include "font_axes_listing.h"
#include "font_options.h"
#include "font_resolution.h"
#include "json_writer.h"
#include "option_values.h"
#include "specimen_sample.h"
#include "text_table.h"
#include "unicode_scripts.h"
#include "unicode_text.h"

namespace fontdemo {
namespace {

// Name codes of the heading.
constexpr int32_t kFamilyName = 1, kStyleName = 2, kFullName = 4, kVersionName = 5;
const char* const kLabelFont = "DejaVu Sans";
const double kWaterfallSizes[] = {8, 9, 10, 12, 14, 18, 24, 36, 48, 60, 72};
constexpr double kMargin = 36, kWaterfallLabelWidth = 36, kInstanceLabelWidth = 96;
constexpr double kAxisLabelSize = 8, kInstanceSize = 14;
// Instances the waterfall leaves room for; more show when the page has room.
constexpr size_t kInstancesKept = 4;
constexpr double kSmallestCellWidth = 29, kCellHeight = 42;
constexpr double kGridSize = 18, kLabelSize = 6.5, kGuideSize = 96, kGuideLabelSize = 7;
const host::Rgba kGuideColour{0.85, 0.2, 0.2, 0.8};
const host::Rgba kRuleColour{0.75, 0.75, 0.75, 1};
constexpr uint32_t kLabelGrey = 0x606060, kGuideLabelRed = 0xC03030;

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
  const auto name = [&](int32_t code) { return readableName(runtime, font, code).value_or("-"); };
  return {name(kFullName), name(kFamilyName), name(kStyleName), name(kVersionName)};
}

// "2,321"
std::string countText(size_t count) {
  std::string digits = std::to_string(count);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

// Everything on the sheet, placed top down page by page, then drawn.
class Sheet {
 public:
  // onePage: a PNG's or SVG's sheet, which has one page.
  Sheet(host::Runtime& runtime, int32_t font, int32_t labelFont, PageSize page, bool onePage)
      : runtime_(runtime), font_(font), labelFont_(labelFont), page_(page), onePage_(onePage) {}

  void label(const std::string& text, double size, uint32_t rgb = 0) {
    place(text, {labelFont_, size, rgb, true}, kMargin, size * 0.4);
  }
  void rule() {
    y_ += 6;
    guides_.push_back({kMargin, y_, contentWidth(), 0.5, kRuleColour, pages_ - 1});
    y_ += 10;
  }

  // The sample at each size, each line cut where it would pass the right
  // margin; the sizes end where a line would leave less than `reserve` of
  // the page.
  void waterfall(const std::string& sentence, double reserve) {
    for (double size : kWaterfallSizes) {
      char pt[16];
      std::snprintf(pt, sizeof pt, "%g pt", size);
      if (!labelledSample(sentence, TextLook{font_, size, 0, false}, pt, kWaterfallLabelWidth,
                          reserve)) {
        break;
      }
    }
  }

  // A line for each of the font's axes: its tag, name and range.
  void axes(const FontVariations& variations) {
    for (const VariationAxis& axis : variations.axes) {
      label("axis " + axis.tag + (axis.name ? " (" + *axis.name + ")" : std::string()) + ": " +
                decimalText(axis.minimum) + " to " + decimalText(axis.maximum) + ", default " +
                decimalText(axis.defaultValue),
            kAxisLabelSize, kLabelGrey);
    }
  }

  // The sample at each named instance beside the instance's name, as the
  // waterfall's lines end; a last line says how many did not fit. How many
  // are shown.
  size_t instances(const std::string& sentence, const FontVariations& variations, double reserve) {
    size_t shown = 0;
    for (const NamedInstance& instance : variations.instances) {
      TextLook look{font_, kInstanceSize, 0, false};
      look.variations = variations.settingsOf(instance);
      if (!labelledSample(sentence, look, instance.name.value_or("(unnamed)"), kInstanceLabelWidth,
                          reserve + kAxisLabelSize * 1.4)) {
        break;
      }
      ++shown;
    }
    if (shown < variations.instances.size()) {
      label(countText(variations.instances.size() - shown) +
                " more named instances (fontdemo metrics lists them)",
            kAxisLabelSize, kLabelGrey);
    }
    return shown;
  }

  static double axesHeight(const FontVariations& variations) {
    const size_t instances = std::min(variations.instances.size(), kInstancesKept);
    return static_cast<double>(variations.axes.size() + 1) * kAxisLabelSize * 1.4 +
           static_cast<double>(instances) * kInstanceSize * 1.5;
  }

  // The letters at 96 pt with the font's metrics as guides, each guide's
  // label clear of the one above it.
  void guidedLine(const std::string& letters, const FontMetrics& m) {
    TextLook look{font_, kGuideSize, 0, false};
    look.width = contentWidth() - 60;
    auto line = std::make_unique<DrawnText>(runtime_, letters, look);
    if (y_ + guidedLineHeight(m) > page_.height - kMargin) newPage();
    const double baseline = y_ + m.ascent * kGuideSize;
    const double width = std::min(line->width() + 60, contentWidth() - 50);
    struct Level {
      const char* name;
      double height;  // above the baseline, in ems
    } levels[] = {{"ascent", m.ascent},
                  {"cap height", m.capHeight},
                  {"x-height", m.xHeight},
                  {"baseline", 0},
                  {"descent", m.descent}};
    std::sort(std::begin(levels), std::end(levels),
              [](const Level& a, const Level& b) { return a.height > b.height; });
    double lowestLabel = -1e9;  // the baseline of the label above, from the top
    for (const Level& level : levels) {
      const double at = baseline - level.height * kGuideSize;
      guides_.push_back({kMargin, at, width, 0.6, kGuideColour, pages_ - 1});
      const double labelAt = std::max(at + 2.5, lowestLabel + kGuideLabelSize * 1.25);
      pieces_.push_back(
          {std::make_unique<DrawnText>(runtime_, level.name,
                                       TextLook{labelFont_, kGuideLabelSize, kGuideLabelRed, true}),
           kMargin + width + 4, labelAt, pages_ - 1});
      lowestLabel = labelAt;
      guideLabels_.push_back({level.name, at, labelAt});
    }
    pieces_.push_back({std::move(line), kMargin + 30, baseline, pages_ - 1});
    y_ = baseline - m.descent * kGuideSize + 12;
  }

  static double guidedLineHeight(const FontMetrics& m) {
    return (m.ascent - m.descent) * kGuideSize + 12;
  }

  // How many grid cells fit below a caption of the size on this page.
  size_t cellsLeftOnPage(double captionSize) const {
    const double captionHeight = captionSize * 1.4 + 2;
    const double rows = std::floor((page_.height - kMargin - y_ - captionHeight) / kCellHeight);
    return rows > 0 ? static_cast<size_t>(rows) * columns() : 0;
  }

  // The characters in rows of cells, on as many pages as they take.
  void grid(const std::u32string& characters) {
    for (size_t i = 0; i < characters.size(); ++i) {
      const size_t column = i % columns();
      if (column == 0 && i > 0) y_ += kCellHeight;
      if (column == 0 && y_ + kCellHeight > page_.height - kMargin) newPage();
      const double left = kMargin + column * cellWidth();
      auto glyph = std::make_unique<DrawnText>(runtime_, utf8Of(characters[i]),
                                               TextLook{font_, kGridSize, 0, false});
      const double glyphX = left + (cellWidth() - glyph->width()) / 2;
      pieces_.push_back({std::move(glyph), glyphX, y_ + kGridSize * 1.1, pages_ - 1});
      auto label = std::make_unique<DrawnText>(runtime_, codePointName(characters[i]).substr(2),
                                               TextLook{labelFont_, kLabelSize, kLabelGrey, true});
      const double labelX = left + (cellWidth() - label->width()) / 2;
      pieces_.push_back({std::move(label), labelX, y_ + kCellHeight - 8, pages_ - 1});
      guides_.push_back(
          {left, y_ + kCellHeight - 2, cellWidth() - 4, 0.25, kRuleColour, pages_ - 1});
    }
    if (!characters.empty()) y_ += kCellHeight;
  }

  int pages() const { return pages_; }

  // A metrics guide and its label, in points from the top of the page.
  struct GuideLabel {
    const char* name;
    double guide, label;
  };
  const std::vector<GuideLabel>& guideLabels() const { return guideLabels_; }

  void draw(host::Graphics& graphics) const {
    const double h = page_.height;
    for (int page = 0; page < pages_; ++page) {
      if (page > 0) graphics.nextPage();
      graphics.fillRect(0, 0, page_.width, h, {1, 1, 1, 1});
      for (const Guide& g : guides_) {
        if (g.page == page) {
          graphics.fillRect(g.x, h - g.top - g.thickness / 2, g.width, g.thickness, g.colour);
        }
      }
      for (const Piece& p : pieces_) {
        if (p.page == page) p.text->draw(graphics, p.x, h - p.baselineFromTop);
      }
    }
  }

 private:
  struct Piece {
    std::unique_ptr<DrawnText> text;
    double x, baselineFromTop;
    int page;
  };
  struct Guide {
    double x, top, width, thickness;
    host::Rgba colour;
    int page;
  };

  double contentWidth() const { return page_.width - 2 * kMargin; }
  size_t columns() const {
    return std::max<size_t>(1, static_cast<size_t>(contentWidth() / kSmallestCellWidth));
  }
  double cellWidth() const { return contentWidth() / static_cast<double>(columns()); }

  void newPage() {
    if (onePage_) {
      throw UsageError("the sheet does not fit on a page of " + decimalText(page_.width) + " x " +
                       decimalText(page_.height) + " pt, and a PNG or SVG has one page");
    }
    ++pages_;
    y_ = kMargin;
  }

  // The sample cut at the right margin, a grey label of its own in the
  // column before it on the same baseline; false, and nothing placed, when
  // it would leave less than `reserve` of the page.
  bool labelledSample(const std::string& sentence, TextLook look, const std::string& caption,
                      double labelWidth, double reserve) {
    look.width = contentWidth() - labelWidth;
    auto sample = std::make_unique<DrawnText>(runtime_, sentence, look);
    if (y_ + sample->ascent() + sample->descent() + reserve > page_.height - kMargin) return false;
    place(std::move(sample), kMargin + labelWidth, look.size * 0.25);
    const Piece& line = pieces_.back();
    TextLook labelLook{labelFont_, kGuideLabelSize, kLabelGrey, true};
    labelLook.width = labelWidth - 4;
    pieces_.push_back({std::make_unique<DrawnText>(runtime_, caption, labelLook), kMargin,
                       line.baselineFromTop, line.page});
    return true;
  }

  void place(const std::string& text, const TextLook& look, double x, double gapAfter) {
    place(std::make_unique<DrawnText>(runtime_, text, look), x, gapAfter);
  }
  void place(std::unique_ptr<DrawnText> line, double x, double gapAfter) {
    if (y_ + line->ascent() + line->descent() > page_.height - kMargin) newPage();
    y_ += line->ascent();
    const double baseline = y_;
    y_ += line->descent() + gapAfter;
    pieces_.push_back({std::move(line), x, baseline, pages_ - 1});
  }

  host::Runtime& runtime_;
  int32_t font_, labelFont_;
  PageSize page_;
  bool onePage_;
  double y_ = kMargin;
  int pages_ = 1;
  std::vector<Piece> pieces_;
  std::vector<Guide> guides_;
  std::vector<GuideLabel> guideLabels_;
};

// Every character the font covers, in code point order.
std::u32string coveredCharacters(host::Runtime& runtime, int32_t font) {
  const std::u32string candidates = everyDrawableCharacter();
  const std::vector<bool> covered = charactersCovered(runtime, font, candidates);
  std::u32string characters;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (covered[i]) characters += candidates[i];
  }
  return characters;
}

int runSpecimen(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const std::optional<std::string> output = line.value("-o");
  if (!output) throw UsageError("wants -o FILE (.png, .pdf or .svg)", true);
  const host::GraphicsFormat format = outputFormat(*output);
  const bool all = line.has("--all");
  if (all && format != host::GraphicsFormat::Pdf) {
    throw UsageError("--all takes as many pages as the characters need: write a PDF");
  }
  const std::optional<std::string> dpi = line.value("--dpi");
  const double resolution = dpi ? numberIn("--dpi", *dpi, 18, 2400) : 72;
  const std::optional<std::string> pageOption = line.value("--page");
  const PageSize page = pageOption ? pageSize("--page", *pageOption) : pageSize("--page", "a4");
  const std::optional<std::string> sentence = line.value("--sentence");
  if (sentence) charactersOf(*sentence);  // throws when it is not UTF-8
  const int32_t font = operandFont(runtime, line);
  const int32_t labelFont = resolveFont(runtime, kLabelFont);

  const SheetNames names = namesOf(runtime, font);
  host::Object fontOfSheet = fontObject(runtime, font);
  const FontVariations variations = fontVariations(runtime, fontOfSheet);
  const FontMetrics metrics = horizontalMetrics(runtime, font);
  const std::u32string characters = coveredCharacters(runtime, font);
  const SpecimenSample sample = sampleFor(runtime, font, characters);

  Sheet sheet(runtime, font, labelFont, page, format != host::GraphicsFormat::Pdf);
  sheet.label(names.full, 22);
  sheet.label("family " + names.family + "   style " + names.style, 10, kLabelGrey);
  sheet.label(names.version, 10, kLabelGrey);
  sheet.rule();
  sheet.label(sentence ? "the waterfall's sentence is --sentence" : "the sample: " + sample.source,
              8, kLabelGrey);
  // Room below the waterfall for the guides, the caption and a row of the grid.
  constexpr double kRuleHeight = 16, kCaptionSize = 8, kCaptionHeight = kCaptionSize * 1.6;
  const bool variable = !variations.axes.empty();
  const double variationsHeight = variable ? kRuleHeight + Sheet::axesHeight(variations) : 0;
  sheet.waterfall(sentence.value_or(sample.sentence),
                  kRuleHeight * 2 + Sheet::guidedLineHeight(metrics) + variationsHeight +
                      kCaptionHeight + kCellHeight);
  sheet.rule();
  sheet.guidedLine(sample.letters.empty() ? sentence.value_or("H") : sample.letters, metrics);
  sheet.rule();
  size_t instancesShown = 0;
  if (variable) {
    sheet.axes(variations);
    instancesShown = sheet.instances(sentence.value_or(sample.sentence), variations,
                                     kRuleHeight + kCaptionHeight + kCellHeight);
    sheet.rule();
  }
  const size_t shown =
      all ? characters.size() : std::min(characters.size(), sheet.cellsLeftOnPage(kCaptionSize));
  std::string caption = countText(characters.size()) + " characters the font covers";
  if (!characters.empty()) {
    caption += shown == characters.size()
                   ? ", all shown"
                   : ", the first " + countText(shown) + " shown (--all shows every one)";
  }
  sheet.label(caption, kCaptionSize, kLabelGrey);
  sheet.grid(characters.substr(0, shown));

  host::Graphics graphics(format, *output, page.width, page.height, resolution);
  sheet.draw(graphics);
  graphics.finish();

  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginObject().key("output").value(*output).key("fullName").value(names.full);
    json.key("family").value(names.family).key("style").value(names.style);
    json.key("version").value(names.version);
    json.key("characters").value(static_cast<long long>(characters.size()));
    json.key("shown").value(static_cast<long long>(shown));
    json.key("sample").value(sentence ? "--sentence" : sample.source);
    json.key("sentence").value(sentence.value_or(sample.sentence));
    json.key("pages").value(graphics.pages()).key("guides").beginArray();
    for (const Sheet::GuideLabel& g : sheet.guideLabels()) {
      json.beginObject().key("name").value(g.name).key("at").value(g.guide);
      json.key("label").value(g.label).endObject();
    }
    json.endArray();
    writeAxesAndInstances(variations, json);
    json.key("instancesShown").value(static_cast<long long>(instancesShown));
    json.key("width").value(graphics.width()).key("height").value(graphics.height()).endObject();
  } else {
    out << "specimen of " << names.full << ": " << countText(characters.size()) << " characters, "
        << countText(shown) << " shown, " << graphics.pages()
        << (graphics.pages() == 1 ? " page of " : " pages of ") << graphics.width() << "x"
        << graphics.height() << ", in " << *output << '\n';
  }
  return 0;
}

}  // namespace

const Command kSpecimenCommand{
    "specimen",
    "a specimen sheet of a font: names, a waterfall, its metrics as guides, its axes and "
    "named instances, its characters",
    {"FONT", 0, 1,
     joined(fontOptions(false),
            {{"-o", "FILE", "the sheet; its extension chooses the format: .png, .pdf or .svg"},
             {"--page", "WIDTHxHEIGHT|a4|letter", "the page's size in points (default a4)"},
             {"--all", nullptr,
              "every character the font covers, on as many pages as they take "
              "(a PDF)"},
             {"--dpi", "N", "resolution of a PNG (18 to 2400, default 72)"},
             {"--sentence", "TEXT", "the waterfall's sentence instead of the font's sample"},
             kJsonOption})},
    &runSpecimen};

}  // namespace fontdemo
