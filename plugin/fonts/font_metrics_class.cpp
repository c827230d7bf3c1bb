/*
 * Gives the host a class whose instance data is one ATSFontMetrics record. NewATSFontMetricsVXN
 * makes an object by name and copies a record into its block. From then on each property goes
 * through a generated getter or setter that finds the block through Metrics and touches a single
 * field. Writes therefore change only that object's copy, not the font or the record it came from.
 */
#include "fonts/font_metrics_class.h"

#include <cstring>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "bridge/host_services.h"

namespace {

// The block is the record byte for byte, then four unused bytes.
constexpr int32_t kMetricsBlockSize = 64;
// The record takes 60 bytes, which leaves four of the 64. A larger record would make the memcpy
// below write past the block.
static_assert(sizeof(ATSFontMetrics) <= kMetricsBlockSize, "the record fits the block");

ATSFontMetrics* Metrics(REALobject instance) {
  return REALGetClassData<ATSFontMetrics>(instance, ATSFontMetricsClass);
}

// Nothing to set up or free: the record holds plain numbers. An object that the program makes
// itself keeps the block as the host made it.
void ATSFontMetricsConstructor(REALobject) {}
void ATSFontMetricsDestructor(REALobject) {}

// One getter and one setter per field, named after the field; no range checks.
#define METRIC_ACCESSORS(field)                                \
  float get##field(REALobject instance, int32_t) {             \
    return Metrics(instance)->field;                           \
  }                                                            \
  void set##field(REALobject instance, int32_t, float value) { \
    Metrics(instance)->field = value;                          \
  }

// Each line defines a pair such as getascent and setascent. METRIC_PROPERTY below builds the same
// names from its second argument, so a new property needs an entry in both lists. The version
// field has no accessor.
METRIC_ACCESSORS(ascent)
METRIC_ACCESSORS(descent)
METRIC_ACCESSORS(leading)
METRIC_ACCESSORS(avgAdvanceWidth)
METRIC_ACCESSORS(maxAdvanceWidth)
METRIC_ACCESSORS(minLeftSideBearing)
METRIC_ACCESSORS(minRightSideBearing)
METRIC_ACCESSORS(stemWidth)
METRIC_ACCESSORS(stemHeight)
METRIC_ACCESSORS(capHeight)
METRIC_ACCESSORS(xHeight)
METRIC_ACCESSORS(italicAngle)
METRIC_ACCESSORS(underlinePosition)
METRIC_ACCESSORS(underlineThickness)
#undef METRIC_ACCESSORS

#define METRIC_PROPERTY(name, field) AccessorProperty(name, "single", get##field, set##field)

REALproperty ATSFontMetricsProperties[] = {
    METRIC_PROPERTY("Ascent", ascent),
    METRIC_PROPERTY("Descent", descent),
    METRIC_PROPERTY("Leading", leading),
    METRIC_PROPERTY("AvgAdvanceWidth", avgAdvanceWidth),
    METRIC_PROPERTY("MaxAdvanceWidth", maxAdvanceWidth),
    METRIC_PROPERTY("MinLeftSideBearing", minLeftSideBearing),
    METRIC_PROPERTY("MinRightSideBearing", minRightSideBearing),
    METRIC_PROPERTY("StemWidth", stemWidth),
    METRIC_PROPERTY("StemHeight", stemHeight),
    METRIC_PROPERTY("CapHeight", capHeight),
    METRIC_PROPERTY("XHeight", xHeight),
    METRIC_PROPERTY("ItalicAngle", italicAngle),
    METRIC_PROPERTY("UnderlinePosition", underlinePosition),
    METRIC_PROPERTY("UnderlineThickness", underlineThickness),
};
#undef METRIC_PROPERTY

REALclassDefinition MakeMetricsClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontMetricsVXN", kMetricsBlockSize);
  definition.constructor = ATSFontMetricsConstructor;
  definition.destructor = ATSFontMetricsDestructor;
  SetProperties(definition, ATSFontMetricsProperties);
  return definition;
}

}  // namespace

REALclassDefinition ATSFontMetricsClass = MakeMetricsClass();

// A null record and a failed creation both give nil. The class name must match the one in
// MakeMetricsClass, because the copy relies on that class's block size.
REALobject NewATSFontMetricsVXN(const ATSFontMetrics* metrics) {
  if (metrics == nullptr) return nullptr;
  REALobject instance = REALnewInstance("ATSFontMetricsVXN");
  if (instance == nullptr) return nullptr;
  // The object is brand new, so its block is at the fixed offset; the last four
  // bytes of the block stay as the host made them.
  std::memcpy(reinterpret_cast<uint8_t*>(instance) + kREALInstanceDataOffset, metrics,
              sizeof(ATSFontMetrics));
  return instance;
}
