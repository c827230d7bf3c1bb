// Fonts made for the tests (tests/fonts/make_*.py), activated while an
// object lives: the variable font (axes wght 100..900, default 400, and
// wdth 50..100, default 100; three named instances; a few OpenType
// features), the font whose GSUB multiplies glyphs without end, and the
// fonts with only a Mac Roman, Mac Turkish, Mac Croatian or Mac Greek cmap,
// and the font with only a Microsoft symbol cmap.
#pragma once

#include <ApplicationServices/ApplicationServices.h>
#include <gtest/gtest.h>

class ActivatedTestFont {
 public:
  explicit ActivatedTestFont(const char* path) {
    FSSpec spec{};
    FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(path), &spec, nullptr);
    EXPECT_EQ(
        ATSFontActivateFromFileSpecification(&spec, kATSFontContextLocal, kATSFontFormatUnspecified,
                                             nullptr, kATSOptionFlagsDefault, &container_),
        noErr)
        << path;
  }
  ActivatedTestFont(const ActivatedTestFont&) = delete;
  ActivatedTestFont& operator=(const ActivatedTestFont&) = delete;
  ~ActivatedTestFont() { ATSFontDeactivate(container_, nullptr, kATSOptionFlagsDefault); }

 private:
  ATSFontContainerRef container_ = 0;
};

class VariableTestFont : public ActivatedTestFont {
 public:
  static constexpr const char* kPostScriptName = "TestVariable-Regular";
  VariableTestFont() : ActivatedTestFont(TEST_VARIABLE_FONT) {}
};
