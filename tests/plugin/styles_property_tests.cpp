// ATSUStyleVXN's computed properties and generic setters, written and read
// back through the real platform, with the bytes the style then holds.
#include <cstring>
#include <limits>

#include "styles_program.h"

namespace {

using StyleProperties = StylesProgram;

struct PropertyCase {
  const char* property;
  host::Value written;
  host::Value read;
  ATSUAttributeTag tag;
  ByteCount width;
  uint64_t raw;  // the attribute's bytes, little-endian
};

constexpr uint64_t rgb(uint16_t red, uint16_t green, uint16_t blue) {
  return red | uint64_t{green} << 16 | uint64_t{blue} << 32;
}

const PropertyCase kRoundTrips[] = {
    {"NoCaretAngle", true, true, kATSUNoCaretAngleTag, 1, 1},
    {"SuppressCrossKerning", true, true, kATSUSuppressCrossKerningTag, 1, 1},
    {"NoOpticalAlignment", true, true, kATSUNoOpticalAlignmentTag, 1, 1},
    {"ForceHanging", true, true, kATSUForceHangingTag, 1, 1},
    {"NoSpecialJustification", true, true, kATSUNoSpecialJustificationTag, 1, 1},
    {"NoLigatureSplit", true, true, kATSUNoLigatureSplitTag, 1, 1},
    {"Bold", true, true, kATSUQDBoldfaceTag, 1, 1},
    {"Italic", true, true, kATSUQDItalicTag, 1, 1},
    {"Underline", true, true, kATSUQDUnderlineTag, 1, 1},
    {"Condensed", true, true, kATSUQDCondensedTag, 1, 1},
    {"Extended", true, true, kATSUQDExtendedTag, 1, 1},
    {"Bold", false, false, kATSUQDBoldfaceTag, 1, 0},
    {"Tracking", 0.5, 0.5, kATSUTrackingTag, 4, 32768},
    {"Tracking", -1.5, -1.5, kATSUTrackingTag, 4, 0xFFFE8000},
    {"ImposedWidth", 100.7, 6599475 / 65536.0, kATSUImposeWidthTag, 4, 6599475},
    {"Size", 12.5, 12.5, kATSUSizeTag, 4, 819200},
    {"VerticalCharacter", 1, 1, kATSUVerticalCharacterTag, 2, 1},
    {"VerticalCharacter", 65535, 65535, kATSUVerticalCharacterTag, 2, 0xFFFF},  // unsigned
    {"Language", 70000, 4464, kATSULanguageTag, 2, 4464},                       // the low 16 bits
    {"Language", 65535, -1, kATSULanguageTag, 2, 0xFFFF},                       // signed
    {"Language", -2, -2, kATSULanguageTag, 2, 0xFFFE},
    {"TextColor", host::Color{0x00FF8000}, host::Color{0x00FF8000}, kATSUColorTag, 6,
     rgb(0xFFFF, 0x8080, 0)},
    {"TextColor", host::Color{0x7F123456}, host::Color{0x00123456}, kATSUColorTag, 6,
     rgb(0x1212, 0x3434, 0x5656)},
};

void expectRaw(const host::Object& style, const PropertyCase& c) {
  OSStatus status = 0;
  const auto raw = rawAttribute<uint64_t>(style, c.tag, &status);
  EXPECT_EQ(status, noErr);
  uint64_t expected = 0;
  std::memcpy(&expected, &c.raw, c.width);
  EXPECT_EQ(raw, expected) << "bytes under tag " << c.tag;
}

TEST_F(StyleProperties, EachPropertyReachesItsTagAndReadsBack) {
  host::Object style = newStyle();
  for (const PropertyCase& c : kRoundTrips) {
    SCOPED_TRACE(std::string(c.property) + " = " + shown(c.written));
    style.set("Lasterror", 99);
    style.set(c.property, c.written);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
    expectRaw(style, c);
    style.set("Lasterror", 99);
    const host::Value read = style.get(c.property);
    EXPECT_TRUE(sameValue(read, c.read)) << shown(read);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  }
}

TEST_F(StyleProperties, FontIDTakesFontsOfTheCatalogueOnly) {
  const int32_t dejaVu = fontID("DejaVu Sans");
  const int32_t freeSerif = fontID("FreeSerif");
  ASSERT_NE(dejaVu, 0);
  ASSERT_NE(freeSerif, 0);
  host::Object style = newStyle();
  for (int32_t id : {dejaVu, freeSerif}) {
    style.set("FontID", id);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
    EXPECT_EQ(rawAttribute<ATSUFontID>(style, kATSUFontTag), static_cast<ATSUFontID>(id));
    EXPECT_EQ(style.get("FontID").asInteger(), id);
  }
  // An unknown font is refused and the style keeps the font it had.
  style.set("FontID", 0x7FFFFFF0);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidFontErr);
  EXPECT_EQ(style.get("FontID").asInteger(), freeSerif);
}

// What a new style answers for attributes never set: the platform's defaults,
// read as successes.
TEST_F(StyleProperties, UnsetAttributesReadAsTheirDefaultsWithoutError) {
  host::Object style = newStyle();
  const struct {
    const char* property;
    host::Value read;
  } defaults[] = {
      {"NoCaretAngle", false},
      {"Bold", false},
      {"Extended", false},
      {"Tracking", -32768.0},                  // no tracking: 0x80000000
      {"ImposedWidth", 2147483647 / 65536.0},  // glyph advances: 0x7FFFFFFF
      {"Size", 12.0},
      {"VerticalCharacter", 0},
      {"Language", 0},
      {"TextColor", host::Color{0}},
  };
  for (const auto& d : defaults) {
    SCOPED_TRACE(d.property);
    const host::Value read = style.get(d.property);
    EXPECT_TRUE(sameValue(read, d.read)) << shown(read);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  }
  // The default font is a real one.
  EXPECT_NE(style.get("FontID").asInteger(), 0);
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
}

// An attribute the style holds as the platform's own bytes reads through the
// same conversion: each colour channel keeps its high byte.
TEST_F(StyleProperties, ColourReadKeepsEachChannelsHighByte) {
  host::Object style = newStyle();
  RGBColor color{0x12FF, 0xAB00, 0x00FF};
  ATSUAttributeTag tag = kATSUColorTag;
  ByteCount size = sizeof color;
  ATSUAttributeValuePtr value = &color;
  ASSERT_EQ(ATSUSetAttributes(platformStyle(style), 1, &tag, &size, &value), noErr);
  EXPECT_EQ(style.get("TextColor").asColor().rgb, 0x0012AB00u);
}

// A value the platform refuses leaves the attribute as it was.
TEST_F(StyleProperties, RefusedValuesLeaveTheAttributeAndReportTheStatus) {
  host::Object style = newStyle();
  style.set("Size", 20.0);
  // 40000 is beyond 16.16: it arrives as 0x80000000, a negative size.
  for (double size : {0.0, -1.0, -40000.0, 40000.0}) {
    style.set("Size", size);
    EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr) << size;
    EXPECT_EQ(style.get("Size").asDouble(), 20.0);
    EXPECT_EQ(rawAttribute<Fixed>(style, kATSUSizeTag), 20 << 16);
  }
  style.set("ImposedWidth", -2.0);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr);
}

struct FailureValue {
  const char* property;
  host::Value written;
  host::Value failure;
};

const FailureValue kFailureValues[] = {
    {"NoCaretAngle", true, false},
    {"SuppressCrossKerning", true, false},
    {"NoOpticalAlignment", true, false},
    {"ForceHanging", true, false},
    {"NoSpecialJustification", true, false},
    {"NoLigatureSplit", true, false},
    {"Tracking", 1.0, 0.0},
    {"ImposedWidth", 1.0, 0.0},
    {"VerticalCharacter", 1, 0},
    {"Language", 1, 0},
    {"FontID", 1, 0},
    {"Size", 1.0, 0.0},
    {"TextColor", host::Color{0x00FFFFFF}, host::Color{0}},
    {"Bold", true, false},
    {"Italic", true, false},
    {"Underline", true, false},
    {"Condensed", true, false},
    {"Extended", true, false},
    {"Reference", 1, 0},
};

// Without a style (no Create) and with a style reference the platform does not
// know, every property fails with the invalid-style status and its getter
// answers the property's failure value.
TEST_F(StyleProperties, WithoutAStyleEveryPropertyFailsCleanly) {
  host::Object unmade = rt.create("ATSUStyleVXN");
  host::Object forged = rt.create("ATSUStyleVXN");
  forged.set("Handle", 0x7FFFFFF0);
  for (host::Object* style : {&unmade, &forged}) {
    for (const FailureValue& f : kFailureValues) {
      SCOPED_TRACE(f.property);
      style->set(f.property, f.written);
      EXPECT_EQ(style->get("Lasterror").asInteger(), kATSUInvalidStyleErr);
      style->set("Lasterror", 0);
      const host::Value read = style->get(f.property);
      EXPECT_TRUE(sameValue(read, f.failure)) << shown(read);
      EXPECT_EQ(style->get("Lasterror").asInteger(), kATSUInvalidStyleErr);
    }
  }
}

// A status other than "not set" makes the getter answer its failure value
// even when the platform has the attribute.
TEST_F(StyleProperties, AFailedReadAnswersTheFailureValue) {
  host::Object style = newStyle();
  style.set("Size", 30.0);
  PlatformForceStatus("ATSUGetAttribute", 1, kATSULowLevelErr);
  EXPECT_EQ(style.get("Size").asDouble(), 0.0);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSULowLevelErr);
  EXPECT_EQ(style.get("Size").asDouble(), 30.0);
}

TEST_F(StyleProperties, ReferenceIsTheStylesReferenceConstant) {
  host::Object style = newStyle();
  for (int32_t refCon : {42, -1, 0}) {
    style.set("Reference", refCon);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
    URefCon platformValue = 1;
    ASSERT_EQ(ATSUGetStyleRefCon(platformStyle(style), &platformValue), noErr);
    EXPECT_EQ(platformValue, static_cast<URefCon>(refCon));
    EXPECT_EQ(style.get("Reference").asInteger(), refCon);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  }
}

// The line flush factor is a line control: the style calls refuse its tag.
// The getter answers its buffer and keeps the status as the platform gave it.
TEST_F(StyleProperties, LineFlushFactorIsRefusedByStyles) {
  host::Object style = newStyle();
  style.set("LineFlushFactor", 0x20000000);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeTagErr);
  EXPECT_EQ(style.get("LineFlushFactor").asInteger(), 0);
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeTagErr);
  EXPECT_TRUE(style.call("IsEmpty").asBoolean());
}

// The generic setters: any tag the program names, the value converted by the
// setter's kind.
TEST_F(StyleProperties, GenericSettersConvertByKindAndPassTheTag) {
  host::Object style = newStyle();
  const int32_t dejaVu = fontID("DejaVu Sans");

  style.call("SetBooleanAttribute", {true, static_cast<int32_t>(kATSUQDItalicTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(style.get("Italic").asBoolean());

  style.call("SetIntegerAttribute", {dejaVu, static_cast<int32_t>(kATSUFontTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(style.get("FontID").asInteger(), dejaVu);

  style.call("SetShortAttribute", {70000, static_cast<int32_t>(kATSULanguageTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(style.get("Language").asInteger(), 4464);

  style.call("SetFixedAttribute", {0.25, static_cast<int32_t>(kATSUCrossStreamShiftTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(rawAttribute<Fixed>(style, kATSUCrossStreamShiftTag), 16384);

  style.call("SetFractAttribute", {0.5, static_cast<int32_t>(kATSUKerningInhibitFactorTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(rawAttribute<Fract>(style, kATSUKerningInhibitFactorTag), 0x20000000);

  // Past 2.30's range the value arrives as 0x80000000, which is refused.
  style.call("SetFractAttribute", {2.5, static_cast<int32_t>(kATSUKerningInhibitFactorTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr);
  EXPECT_EQ(rawAttribute<Fract>(style, kATSUKerningInhibitFactorTag), 0x20000000);

  // A tag in no published range, and a known tag given the wrong kind.
  style.call("SetIntegerAttribute", {1, 200});
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeTagErr);
  style.call("SetBooleanAttribute", {true, static_cast<int32_t>(kATSUSizeTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeSizeErr);
  EXPECT_EQ(style.get("Size").asDouble(), 12.0);
}

// The pointer setter passes the address of the block's data as the value.
TEST_F(StyleProperties, PtrAttributeIsTheAddressOfTheBlocksData) {
  host::Object style = newStyle();
  host::Object block = rt.makeMemoryBlock(std::string("abcd"));
  constexpr int32_t kApplicationTag = 70000;  // above Apple's range: raw bytes
  style.call("SetPtrAttribute", {block, kApplicationTag});
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(rawAttribute<void*>(style, kApplicationTag), block.memoryBlockData());

  // A published pointer tag checks what the pointer is: a memory block holds
  // no platform object.
  style.call("SetPtrAttribute", {block, static_cast<int32_t>(kATSUStyleTextLocatorTag)});
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr);
}

TEST_F(StyleProperties, PtrAttributeRefusesANilBlockWithAnException) {
  host::Object style = newStyle();
  style.set("Lasterror", 5);
  try {
    style.call("SetPtrAttribute", {host::Value(), 70000});
    FAIL() << "no exception";
  } catch (const host::HostException& e) {
    EXPECT_EQ(e.className(), "NilObjectException");
    EXPECT_EQ(e.message(), "value memoryblock is nil");
  }
  EXPECT_EQ(style.get("Lasterror").asInteger(), -1);
  EXPECT_TRUE(style.call("IsEmpty").asBoolean());
}

}  // namespace
