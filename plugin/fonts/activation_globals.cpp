// The global methods that activate and deactivate fonts and tell the font
// services of changes.
#include <ApplicationServices/ApplicationServices.h>

#include "bridge/host_services.h"
#include "bridge/wrapper_block.h"
#include "fonts/global_functions.h"
#include "support/string_views.h"

namespace {

ATSFontContext ContextFor(uint8_t onlyLocal) {
  return onlyLocal != 0 ? kATSFontContextLocal : kATSFontContextGlobal;
}

// The container is handed back whatever the status: 0 unless the call stored one.
void HandBack(int32_t* fontHandle, ATSFontContainerRef container) {
  if (fontHandle != nullptr) *fontHandle = static_cast<int32_t>(container);
}

}  // namespace

int32_t FontActivateFile(REALfolderItem file, uint8_t onlyLocal, int32_t options,
                         int32_t* fontHandle) {
  FSSpec spec{};
  if (!REALFSSpecFromFolderItem(&spec, file)) return kNoServiceCall;
  ATSFontContainerRef container = 0;
  const OSStatus status = ATSFontActivateFromFileSpecification(
      &spec, ContextFor(onlyLocal), kATSFontFormatUnspecified, nullptr,
      static_cast<ATSOptionFlags>(options), &container);
  HandBack(fontHandle, container);
  return status;
}

// The font services copy the data during the call; the string's bytes are
// given up as soon as it returns.
int32_t FontActivateMemory(REALstring fontData, uint8_t onlyLocal, int32_t options,
                           int32_t* fontHandle) {
  if (fontData == nullptr) return kNoServiceCall;
  rbData bytes(fontData);
  ATSFontContainerRef container = 0;
  const OSStatus status = ATSFontActivateFromMemory(
      const_cast<char*>(bytes.data), static_cast<ByteCount>(bytes.length), ContextFor(onlyLocal),
      kATSFontFormatUnspecified, nullptr, static_cast<ATSOptionFlags>(options), &container);
  HandBack(fontHandle, container);
  return status;
}

int32_t FontDeactivate(int32_t fontHandle, int32_t options) {
  return ATSFontDeactivate(static_cast<ATSFontContainerRef>(fontHandle), nullptr,
                           static_cast<ATSOptionFlags>(options));
}

int32_t FontNotify(int32_t action) {
  return ATSFontNotify(static_cast<ATSFontNotifyAction>(action), nullptr);
}
