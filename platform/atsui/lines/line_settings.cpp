#include "atsui/lines/line_settings.h"

#include <ApplicationServices/ATSLayoutTypes.h>

#include "cf/cf_string.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

std::optional<double> forcedHeight(ATSUTextMeasurement value) {
  if (value == kATSUseLineHeight) return std::nullopt;
  return toPoints(value);
}

}  // namespace

LineControls::LineControls(const LineInputs& state, UniCharArrayOffset lineStart) : state_(state) {
  const auto line = state.lineControls.find(lineStart);
  if (line != state.lineControls.end()) own_ = &line->second;
}

bool LineControls::rightToLeft() const {
  return value<Boolean>(kATSULineDirectionTag) == kATSURightToLeftBaseDirection;
}

bool LineControls::truncates() const {
  return (value<ATSULineTruncation>(kATSULineTruncationTag) & kATSUTruncateSpecificationMask) !=
         kATSUTruncateNone;
}

LineSettings readLineSettings(const LineInputs& state, UniCharArrayOffset lineStart) {
  const LineControls controls(state, lineStart);
  LineSettings settings;
  settings.rightToLeft = controls.rightToLeft();
  settings.width = toPoints(controls.value<ATSUTextMeasurement>(kATSULineWidthTag));
  settings.flush = toFraction(controls.value<Fract>(kATSULineFlushFactorTag));
  settings.justification = toFraction(controls.value<Fract>(kATSULineJustificationFactorTag));
  settings.rotation = toPoints(controls.value<Fixed>(kATSULineRotationTag));
  settings.options = controls.value<ATSLineLayoutOptions>(kATSULineLayoutOptionsTag);
  settings.truncation = controls.value<ATSULineTruncation>(kATSULineTruncationTag);
  settings.highlightColour = controls.value<CGColorRef>(kATSULineHighlightCGColorTag);
  settings.forcedAscent = forcedHeight(controls.value<ATSUTextMeasurement>(kATSULineAscentTag));
  settings.forcedDescent = forcedHeight(controls.value<ATSUTextMeasurement>(kATSULineDescentTag));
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
  if (const auto* live = cf::findAs<cf::String>(string);
      live != nullptr && !live->units().empty()) {
    character = live->units().front();
  }
  cf::release(string);
  return character;
}

}  // namespace platform::atsui
