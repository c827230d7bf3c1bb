// Views of one host string: its bytes as stored (rbData), and its text as
// MacRoman or UTF-16 (rbText), each computed on first use. Older hosts are read
// through the string record itself; newer ones through the string-data service.
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"

// Host version gates: a view takes the newer path at or above its gate.
constexpr double kNewerByteViewHost = 2013.0;
constexpr double kNewerUTF16ViewHost = 2013.0;
constexpr double kNewerMacRomanViewHost = 2012.0;
constexpr double kNewerCFStringHost = 2012.0;

// Text encodings of the host's strings.
constexpr uint32_t kREALMacRomanEncoding = 0;
constexpr uint32_t kREALUTF16Encoding = 0x100;
constexpr uint32_t kREALASCIIEncoding = 0x600;
constexpr uint32_t kREALUTF8Encoding = 0x08000100;
constexpr uint32_t kREALUTF32Encoding = 0x0C000100;

// The record words that older hosts' plugins read: the word at byte 4 points to
// a buffer whose text starts at its second byte, the word at byte 12 is the
// length in bytes.
const char* REALStringRecordText(REALstring string);
int32_t REALStringRecordLength(REALstring string);

class rbData {
 public:
  explicit rbData(REALstring string);
  ~rbData();
  rbData(const rbData&) = delete;
  rbData& operator=(const rbData&) = delete;

  const char* data = nullptr;  // null when the view is empty
  int32_t length = 0;

 private:
  void Clear();

  REALstring lockedString_ = nullptr;  // older hosts
  REALstringData record_{};            // newer hosts
  uint8_t recordFilled_ = 0;
};

class rbText {
 public:
  explicit rbText(REALstring string);
  ~rbText();
  rbText(const rbText&) = delete;
  rbText& operator=(const rbText&) = delete;

  const char* GetMacRoman();
  int32_t LengthMacRoman();
  const uint16_t* GetUTF16();
  int32_t LengthUTF16();  // in 16-bit units

  // Computes the UTF-16 view when it has not been computed yet.
  void ConvertUTF16();

 private:
  struct View {
    int32_t length = 0;  // -1: not computed yet
    const void* pointer = nullptr;
    REALstring converted = nullptr;  // older hosts: the string the conversion gave
    REALstringData record{};         // newer hosts
    uint8_t recordFilled = 0;
  };
  void ConvertMacRoman();
  // Fills a view with the source in an encoding, by the path its gate selects.
  bool Fill(View& view, uint32_t encoding, double gate);
  void Release(View& view);

  REALstring source_ = nullptr;  // locked, or made by the view from raw bytes
  View macRoman_;
  View utf16_;
};
