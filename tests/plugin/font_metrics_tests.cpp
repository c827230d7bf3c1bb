// ATSFontMetricsVXN: a value object holding one ATSFontMetrics record.
#include <gtest/gtest.h>
#include <host/host.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "bridge/plugin_entry.h"
#include "fonts/font_metrics_class.h"
#include "host_references.h"

namespace {

struct MetricProperty {
  const char* name;
  size_t offset;  // in the instance data block, which is the record
};

// The record starts with a four-byte version, followed by floats without gaps, so the property at
// index i lies at 4 + 4 * i. UnderlineThickness, at index 13, is at 4 + 52 = 56.
const MetricProperty kProperties[] = {
    {"Ascent", 4},
    {"Descent", 8},
    {"Leading", 12},
    {"AvgAdvanceWidth", 16},
    {"MaxAdvanceWidth", 20},
    {"MinLeftSideBearing", 24},
    {"MinRightSideBearing", 28},
    {"StemWidth", 32},
    {"StemHeight", 36},
    {"CapHeight", 40},
    {"XHeight", 44},
    {"ItalicAngle", 48},
    {"UnderlinePosition", 52},
    {"UnderlineThickness", 56},
};

// Copies the bytes out, because reading them through a cast pointer would break the aliasing rules
// and might be misaligned.
float floatAt(const uint8_t* block, size_t offset) {
  float value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

uint32_t wordAt(const uint8_t* block, size_t offset) {
  uint32_t value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

// A distinct value per property, so that crossed getters or setters show.
float sampleValue(size_t index) {
  // These values are exact in binary, so they can be compared without a tolerance. They run from
  // -0.375 at index 0 to 10.1875 at index 13 and never hit 0, which an untouched field would hold.
  return -0.375f + 0.8125f * static_cast<float>(index);
}

// Runs against the built bundle, loaded as a host would load it.
class FontMetricsProgram : public testing::Test {
 protected:
  void SetUp() override { rt.loadBundle(FONTSERVICES_BUNDLE_PATH); }
  // Objects are locals of the test body and are gone by now, so a count that is not zero means a
  // reference was leaked.
  void TearDown() override { EXPECT_EQ(rt.live(), host::LiveCounts{}); }

  host::Runtime rt{host::Profile::modern()};
};

TEST_F(FontMetricsProgram, ClassOffersFourteenSingleProperties) {
  const std::vector<host::ClassSummary> classes = rt.classes();
  ASSERT_FALSE(classes.empty());
  // The class is taken from the end of the list, so another class listed after it would make this
  // test fail.
  const host::ClassSummary& metrics = classes.back();
  EXPECT_EQ(metrics.name, "ATSFontMetricsVXN");
  EXPECT_EQ(metrics.properties, 14);
  EXPECT_EQ(metrics.methods + metrics.events + metrics.constants + metrics.sharedMethods, 0);
}

TEST_F(FontMetricsProgram, NewObjectReadsZeroEverywhere) {
  host::Object metrics = rt.create("ATSFontMetricsVXN");
  for (const MetricProperty& p : kProperties) {
    const host::Value value = metrics.get(p.name);
    // The alternative held shows that the property is a single; a value of zero alone would not.
    EXPECT_TRUE(std::holds_alternative<float>(value.storage())) << p.name << " is a single";
    EXPECT_EQ(value.asSingle(), 0.0f) << p.name;
  }
  const uint8_t* block = metrics.data();
  // The 64 bytes are the version (4), fourteen floats (56) and four unused bytes.
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0) << "byte " << i;
}

TEST_F(FontMetricsProgram, EachPropertyKeepsItsValueInItsOwnField) {
  host::Object metrics = rt.create("ATSFontMetricsVXN");
  // All properties are set before any is read. Checked one by one, a setter that spills into a
  // field set earlier would go unnoticed.
  for (size_t i = 0; i < std::size(kProperties); ++i) {
    metrics.set(kProperties[i].name, sampleValue(i));
  }
  const uint8_t* block = metrics.data();
  for (size_t i = 0; i < std::size(kProperties); ++i) {
    const MetricProperty& p = kProperties[i];
    EXPECT_EQ(metrics.get(p.name).asSingle(), sampleValue(i)) << p.name;
    // The getter alone is not enough: a getter and setter that share the same wrong field would
    // still agree, and only the raw offset shows it.
    EXPECT_EQ(floatAt(block, p.offset), sampleValue(i)) << p.name;
  }
  EXPECT_EQ(wordAt(block, 0), 0u) << "the version has no property";
  EXPECT_EQ(wordAt(block, 60), 0u) << "the last four bytes are not used";
}

TEST_F(FontMetricsProgram, ValuesPassUnchangedWithoutRangeChecks) {
  host::Object metrics = rt.create("ATSFontMetricsVXN");
  const float values[] = {-1e30f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), -0.0f};
  for (float value : values) {
    metrics.set("ItalicAngle", value);
    const float back = metrics.get("ItalicAngle").asSingle();
    // Compares the bits, since -0.0f == 0.0f would hide a lost sign.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
  }
  metrics.set("ItalicAngle", std::numeric_limits<float>::quiet_NaN());
  // NaN is unequal even to itself, so only its being NaN is checked, not its bits.
  EXPECT_TRUE(std::isnan(metrics.get("ItalicAngle").asSingle()));
}

// The factory is called by the font class; here it is called directly.
class FontMetricsFactory : public testing::Test {
 protected:
  // Starts the plugin code linked into this test instead of the bundle, so that the factory called
  // directly below belongs to the plugin that the runtime started.
  void SetUp() override { rt.start(&REALPluginMain); }
  void TearDown() override { EXPECT_EQ(rt.live(), host::LiveCounts{}); }

  host::Runtime rt{host::Profile::modern()};
};

TEST_F(FontMetricsFactory, CopiesTheWholeRecordVersionIncluded) {
  ATSFontMetrics record;
  record.version = 0xA1B2C3D4;
  for (size_t i = 0; i < std::size(kProperties); ++i) {
    const float value = sampleValue(i);
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + kProperties[i].offset, &value, sizeof value);
  }

  // The returned reference is handed to a local, and TearDown checks that nothing stays alive once
  // that local is gone.
  host::Object metrics = adoptObject(NewATSFontMetricsVXN(&record));
  ASSERT_FALSE(metrics.isNil());
  EXPECT_EQ(metrics.className(), "ATSFontMetricsVXN");
  EXPECT_EQ(std::memcmp(metrics.data(), &record, sizeof record), 0);
  EXPECT_EQ(wordAt(metrics.data(), 60), 0u);
  for (size_t i = 0; i < std::size(kProperties); ++i) {
    EXPECT_EQ(metrics.get(kProperties[i].name).asSingle(), sampleValue(i)) << kProperties[i].name;
  }

  record.ascent = 99.0f;
  EXPECT_EQ(metrics.get("Ascent").asSingle(), sampleValue(0)) << "the object keeps its own copy";
}

TEST_F(FontMetricsFactory, GivesNilForNoRecord) {
  EXPECT_EQ(NewATSFontMetricsVXN(nullptr), nullptr);
}

}  // namespace
