// The plugin's own record of the subscriptions that notification objects
// made. The program can overwrite Release and Handle, so they cannot tell
// which subscriptions an object still has; this record can, and it lets a
// delivery on the font services' thread find out whether its object still
// lives. All functions are safe on any thread.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include <vector>

#include "bridge/plugin_records.h"

// Makes the object a known subscriber, before it subscribes, so that a
// delivery that arrives before the subscription is recorded reaches it.
void EnrolSubscriber(REALobject object);
void RecordSubscription(REALobject object, ATSFontNotificationRef subscription);
// After the subscription has been ended, by whichever object.
void ForgetSubscription(ATSFontNotificationRef subscription);

// For destruction: stops every later delivery to the object, waits for one
// in progress to finish, and hands back the subscriptions still recorded for
// it, which the caller must end.
std::vector<ATSFontNotificationRef> WithdrawSubscriber(REALobject object);

// Around one delivery. BeginDelivery is false when the object is not (or no
// longer) a subscriber; then the delivery must not touch it. Otherwise the
// object's destruction waits until EndDelivery.
bool BeginDelivery(REALobject object);
void EndDelivery(REALobject object);
