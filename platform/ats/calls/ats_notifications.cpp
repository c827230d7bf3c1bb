// Subscribing to changes of the set of fonts, and telling the catalogue of
// changes made outside it.
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/callback_address.h"
#include "ats/catalogue_instance.h"
#include "ats/notification_center.h"

namespace {

using platform::ats::NotificationCenter;

ATSFontNotificationRef subscriptionFor(uint32_t number) {
  return reinterpret_cast<ATSFontNotificationRef>(static_cast<uintptr_t>(number));
}

uint32_t numberOf(ATSFontNotificationRef subscription) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(subscription));
}

}  // namespace

extern "C" {

// This platform's processes are never suspended: both options deliver at once.
OSStatus ATSFontNotificationSubscribe(ATSNotificationCallback callback, ATSFontNotifyOption options,
                                      void* iRefcon, ATSFontNotificationRef* oNotificationRef) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontNotificationSubscribe")) return forced;
  if (!platform::ats::isCallable(callback)) return paramErr;
  if ((options & ~kATSFontNotifyOptionReceiveWhileSuspended) != 0) return paramErr;
  // A subscriber hears of changes from now on: the catalogue, and with it the
  // watch of the font directories, must be running.
  platform::ats::sharedCatalogue();
  uint32_t number = 0;
  if (OSStatus status = NotificationCenter::shared().subscribe(callback, iRefcon, &number)) {
    return status;
  }
  if (oNotificationRef != nullptr) *oNotificationRef = subscriptionFor(number);
  return noErr;
}

OSStatus ATSFontNotificationUnsubscribe(ATSFontNotificationRef notificationRef) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontNotificationUnsubscribe")) return forced;
  return NotificationCenter::shared().unsubscribe(numberOf(notificationRef)) ? noErr : paramErr;
}

// Fonts changed: the caller changed them, subscribers are told. Directories
// changed: fontconfig's configuration and folders are read again first.
OSStatus ATSFontNotify(ATSFontNotifyAction action, void* info) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontNotify")) return forced;
  if (info != nullptr) return paramErr;
  switch (action) {
    case kATSFontNotifyActionFontsChanged:
      break;
    case kATSFontNotifyActionDirectoriesChanged:
      platform::ats::rescanSystemFonts();
      break;
    default:
      return paramErr;
  }
  NotificationCenter::shared().post();
  return noErr;
}

}  // extern "C"
