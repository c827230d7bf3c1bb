/*
 * Keeps one entry for each subscribed object, holding its subscriptions and the number of
 * deliveries running. One mutex guards the whole map. A delivery calls BeginDelivery, then
 * EndDelivery if that returned true; destruction calls WithdrawSubscriber, which turns new
 * deliveries away and sleeps until the running ones have ended.
 */
#include "fonts/notification_subscriptions.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

namespace {

struct Subscriber {
  std::vector<ATSFontNotificationRef> subscriptions;
  int deliveries = 0;  // deliveries to the object running now
  bool withdrawn = false;
};

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::condition_variable& DeliveryFinished() {
  static std::condition_variable finished;
  return finished;
}

// Empty whenever no notification object lives, which the host waits for
// before it unloads the plugin.
std::unordered_map<REALobject, Subscriber>& Subscribers() {
  static std::unordered_map<REALobject, Subscriber> subscribers;
  return subscribers;
}

}  // namespace

void EnrolSubscriber(REALobject object) {
  std::lock_guard<std::mutex> lock(Guard());
  // Leaves an existing entry untouched, so a repeated Create keeps the recorded subscriptions and
  // the delivery count.
  Subscribers().try_emplace(object);
}

void RecordSubscription(REALobject object, ATSFontNotificationRef subscription) {
  std::lock_guard<std::mutex> lock(Guard());
  Subscribers()[object].subscriptions.push_back(subscription);
}

void ForgetSubscription(ATSFontNotificationRef subscription) {
  std::lock_guard<std::mutex> lock(Guard());
  // Searches every entry, because a program may have copied the Handle of one object into another.
  for (auto& entry : Subscribers()) {
    auto& list = entry.second.subscriptions;
    list.erase(std::remove(list.begin(), list.end(), subscription), list.end());
  }
}

std::vector<ATSFontNotificationRef> WithdrawSubscriber(REALobject object) {
  std::unique_lock<std::mutex> lock(Guard());
  auto found = Subscribers().find(object);
  if (found == Subscribers().end()) return {};
  // Elements stay where they are while others are added; iterators may not.
  Subscriber& subscriber = found->second;
  // Must come before the wait: from here BeginDelivery refuses, so the count can only fall.
  subscriber.withdrawn = true;
  // The wait gives up the mutex while it sleeps; otherwise EndDelivery could not lower the count.
  DeliveryFinished().wait(lock, [&subscriber] { return subscriber.deliveries == 0; });
  std::vector<ATSFontNotificationRef> remaining = std::move(subscriber.subscriptions);
  Subscribers().erase(object);
  return remaining;
}

bool BeginDelivery(REALobject object) {
  std::lock_guard<std::mutex> lock(Guard());
  auto found = Subscribers().find(object);
  if (found == Subscribers().end() || found->second.withdrawn) return false;
  ++found->second.deliveries;
  return true;
}

void EndDelivery(REALobject object) {
  {
    std::lock_guard<std::mutex> lock(Guard());
    auto found = Subscribers().find(object);
    if (found != Subscribers().end()) --found->second.deliveries;
  }
  // All waiters share this condition, so each is woken and checks its own object's count.
  DeliveryFinished().notify_all();
}
