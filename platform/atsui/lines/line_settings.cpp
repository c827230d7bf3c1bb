/*
 * Turns the control bytes set on a layout and its lines into the typed values that placing a line
 * needs. readLineSettings fills a whole LineSettings by laying the layout's controls and then the
 * line's over defaults worked out once, while LineControls looks up single tags through
 * lineControlBytes. Both find a line's own controls by its exact start offset. decimalTabCharacter
 * reads the layout's controls alone.
 */
#include "atsui/lines/line_settings.h"

#include <ApplicationServices/ATSLayoutTypes.h>

#include "cf/cf_string.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

// The value kATSUseLineHeight forces nothing: with nullopt, shapeLine falls back on the ascent or
// descent it measured.
std::optional<double> forcedHeight(ATSUTextMeasurement value) {
  if (value == kATSUseLineHeight) return std::nullopt;
  return toPoints(value);
}

}  // namespace

// own_ points into state.lineControls and state_ is a reference, so use the object only while
// state lives and that line's entry stays in place. own_ remains null for a line with no controls
// of its own.
LineControls::LineControls(const LineInputs& state, UniCharArrayOffset lineStart) : state_(state) {
  const auto line = state.lineControls.find(lineStart);
  if (line != state.lineControls.end()) own_ = &line->second;
}

bool LineControls::rightToLeft() const {
  return value<Boolean>(kATSULineDirectionTag) == kATSURightToLeftBaseDirection;
}

bool LineControls::truncates() const {
  // The mask drops the value's other bits, so a value with just those set does not count as
  // cutting the line.
  return (value<ATSULineTruncation>(kATSULineTruncationTag) & kATSUTruncateSpecificationMask) !=
         kATSUTruncateNone;
}

namespace {

// What a line reads of one control; the tags no line setting comes from are
// passed over.
void applyControl(ATSUAttributeTag tag, const AttributeBytes& bytes, LineSettings* settings) {
  // Each case overwrites its field, so the order of calls decides which value wins. The type given
  // to valueOf has to be the one the tag is set with.
  switch (tag) {
    case kATSULineDirectionTag:
      settings->rightToLeft = valueOf<Boolean>(bytes) == kATSURightToLeftBaseDirection;
      break;
    case kATSULineWidthTag:
      settings->width = toPoints(valueOf<ATSUTextMeasurement>(bytes));
      break;
    case kATSULineFlushFactorTag:
      // A Fract has 30 fraction bits: 0x40000000 gives 1, the end edge.
      settings->flush = toFraction(valueOf<Fract>(bytes));
      break;
    case kATSULineJustificationFactorTag:
      settings->justification = toFraction(valueOf<Fract>(bytes));
      break;
    case kATSULineRotationTag:
      // The result is degrees; toPoints serves here as the conversion from Fixed, so 0x005A0000
      // gives 90.
      settings->rotation = toPoints(valueOf<Fixed>(bytes));
      break;
    case kATSULineLayoutOptionsTag:
      settings->options = valueOf<ATSLineLayoutOptions>(bytes);
      break;
    case kATSULineTruncationTag:
      settings->truncation = valueOf<ATSULineTruncation>(bytes);
      break;
    case kATSULineHighlightCGColorTag:
      settings->highlightColour = valueOf<CGColorRef>(bytes);
      break;
    case kATSULineAscentTag:
      settings->forcedAscent = forcedHeight(valueOf<ATSUTextMeasurement>(bytes));
      break;
    case kATSULineDescentTag:
      settings->forcedDescent = forcedHeight(valueOf<ATSUTextMeasurement>(bytes));
      break;
    default:
      break;
  }
}

// The settings of a line with no control set, for the line or its layout.
const LineSettings& defaultSettings() {
  // Initialised once, even when several threads arrive together; later lines copy the result
  // instead of looking up each tag.
  static const LineSettings settings = [] {
    // Keep this list in step with the cases of applyControl: a tag left out here would keep the
    // initialiser from LineSettings, not the control's default.
    constexpr ATSUAttributeTag kRead[] = {kATSULineDirectionTag,   kATSULineWidthTag,
                                          kATSULineFlushFactorTag, kATSULineJustificationFactorTag,
                                          kATSULineRotationTag,    kATSULineLayoutOptionsTag,
                                          kATSULineTruncationTag,  kATSULineHighlightCGColorTag,
                                          kATSULineAscentTag,      kATSULineDescentTag};
    const ControlMap none;
    LineSettings read;
    for (const ATSUAttributeTag tag : kRead) {
      applyControl(tag, lineControlBytes(nullptr, none, tag), &read);
    }
    return read;
  }();
  return settings;
}

}  // namespace

// Read for every line laid out: the few controls set are laid over the
// defaults, the layout's first, then the line's own.
LineSettings readLineSettings(const LineInputs& state, UniCharArrayOffset lineStart) {
  LineSettings settings = defaultSettings();
  for (const auto& [tag, bytes] : state.layoutControls) applyControl(tag, bytes, &settings);
  const auto line = state.lineControls.find(lineStart);
  if (line != state.lineControls.end()) {
    // Applied last to win over the layout: with width 300 on the layout and 200 on the line, the
    // line gets 200 but keeps a flush factor set on the layout alone.
    for (const auto& [tag, bytes] : line->second) applyControl(tag, bytes, &settings);
  }
  return settings;
}

UniChar decimalTabCharacter(const LineInputs& state) {
  const auto set = state.layoutControls.find(kATSULineDecimalTabCharacterTag);
  if (set == state.layoutControls.end()) return u'.';
  const auto string = valueOf<CFStringRef>(set->second);
  // The layout holds no reference: the string is used only while one taken
  // here keeps it alive.
  if (string == nullptr || !cf::retain(string)) return u'.';
  UniChar character = u'.';
  // Anything that is not a live, non-empty string leaves the full stop in place.
  if (const auto* live = cf::findAs<cf::String>(string);
      live != nullptr && !live->units().empty()) {
    character = live->units().front();
  }
  // Balances the retain above, and comes after the character is copied out because this may drop
  // the last reference.
  cf::release(string);
  return character;
}

}  // namespace platform::atsui
