// ATSFontNotificationVXN: raises Changed when the set of fonts changes.
// Deliveries arrive on the font services' thread. No delivery reaches an object
// after its destruction, also when the program overwrote Release or Handle
// while subscribed: the destructor ends every subscription the plugin recorded
// for the object, whatever those fields hold.
#include <ApplicationServices/ApplicationServices.h>

#include <cstddef>

#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "bridge/wrapper_block.h"
#include "fonts/notification_subscriptions.h"

namespace {

using ChangedHandler = void (*)(REALobject instance);

// The program's three fields, then one of the plugin's own: set as the very
// first step of destruction. A delivery that took its lock on the object after
// the object's count had reached zero finds it set, and must not give that
// lock up, which would destroy the object a second time.
struct NotificationBlock {
  WrapperBlock wrapper;
  uint32_t destroying;
};
static_assert(offsetof(NotificationBlock, destroying) == sizeof(WrapperBlock),
              "the plugin's word follows the program's fields");

REALevent NotificationEvents[] = {
    {"Changed()", 0},
};

// Set by every construction; Create passes its current value.
ATSNotificationCallback callback = nullptr;

NotificationBlock* Block(REALobject instance) {
  return REALGetClassData<NotificationBlock>(instance, ATSFontNotificationClass);
}

WrapperBlock* Notification(REALobject instance) {
  return &Block(instance)->wrapper;
}

// Every notification, whatever it reports, raises Changed once. The object is
// touched only while the plugin's record says it is a subscriber; its
// destruction waits for such a delivery to end.
void MyATSNotificationCallback(ATSFontNotificationInfoRef, void* refCon) {
  if (refCon == nullptr) return;
  auto instance = static_cast<REALobject>(refCon);
  if (!BeginDelivery(instance)) return;
  auto handler =
      reinterpret_cast<ChangedHandler>(REALGetEventInstance(instance, &NotificationEvents[0]));
  if (handler != nullptr) {
    REALLockObject(instance);
    handler(instance);
  }
  const bool destroying = __atomic_load_n(&Block(instance)->destroying, __ATOMIC_ACQUIRE) != 0;
  EndDelivery(instance);
  if (handler != nullptr && !destroying) REALUnlockObject(instance);
}

// Ends the subscription in Handle when Release says the object holds one.
void EndHeldSubscription(WrapperBlock* notification) {
  if (!notification->Release) return;
  if (notification->Handle != 0) {
    const auto subscription = HandleAs<ATSFontNotificationRef>(notification->Handle);
    notification->Lasterror = ATSFontNotificationUnsubscribe(subscription);
    if (notification->Lasterror == noErr) ForgetSubscription(subscription);
  }
  notification->Handle = 0;
  notification->Release = false;
}

void ATSFontNotificationConstructor(REALobject) {
  callback = MyATSNotificationCallback;
}

void CreateNotification(REALobject instance, int32_t flags) {
  WrapperBlock* notification = BeginCall(Notification(instance));
  EndHeldSubscription(notification);
  EnrolSubscriber(instance);
  ATSFontNotificationRef subscription = nullptr;
  notification->Lasterror = ATSFontNotificationSubscribe(
      callback, static_cast<ATSFontNotifyOption>(flags), instance, &subscription);
  if (subscription == nullptr) return;
  RecordSubscription(instance, subscription);
  notification->Handle = HandleOf(subscription);
  notification->Release = true;
}

void CloseNotification(REALobject instance) {
  WrapperBlock* notification = Notification(instance);
  notification->Lasterror = 0;
  EndHeldSubscription(notification);
}

// First the mark, then deliveries are stopped and one in progress is waited
// for, before anything is ended. Then Close, and every other subscription
// still recorded for the object, which the program may have hidden by
// overwriting Release or Handle. Close stays the program's method: it ends only
// what Release and Handle say.
void ATSFontNotificationDestructor(REALobject instance) {
  __atomic_store_n(&Block(instance)->destroying, 1, __ATOMIC_RELEASE);
  const std::vector<ATSFontNotificationRef> recorded = WithdrawSubscriber(instance);
  WrapperBlock* notification = Notification(instance);
  const uint32_t held = notification->Release ? notification->Handle : 0;
  CloseNotification(instance);
  const bool heldEnded = held != 0 && notification->Lasterror == noErr;
  for (ATSFontNotificationRef subscription : recorded) {
    if (heldEnded && HandleOf(subscription) == held) continue;
    ATSFontNotificationUnsubscribe(subscription);
  }
}

REALproperty NotificationProperties[] = {HandleProperty(), LasterrorProperty(), ReleaseProperty()};

REALmethodDefinition NotificationMethods[] = {
    MethodRecord("Create(flags as integer)", CreateNotification),
    MethodRecord("Close", CloseNotification),
};

REALclassDefinition MakeNotificationClass() {
  REALclassDefinition definition =
      REALPlainClass("ATSFontNotificationVXN", sizeof(NotificationBlock));
  definition.constructor = ATSFontNotificationConstructor;
  definition.destructor = ATSFontNotificationDestructor;
  SetProperties(definition, NotificationProperties);
  SetMethods(definition, NotificationMethods);
  SetEvents(definition, NotificationEvents);
  return definition;
}

}  // namespace

REALclassDefinition ATSFontNotificationClass = MakeNotificationClass();
