/*
 * Counts posted notifications and has one detached thread call the subscribers back for each. The
 * first subscribe starts that thread; post only raises a counter and wakes it. mutex_ guards all
 * the state but is let go around each callback, so callbacks may subscribe, unsubscribe or post.
 */
#include "ats/notification_center.h"

#include <system_error>

#include "framework/live_objects.h"

namespace platform::ats {
namespace {

std::atomic<uint32_t>& liveSubscriptions = liveObjectCounter("ATSFontNotification");

}  // namespace

NotificationCenter& NotificationCenter::shared() {
  // Never destroyed: its thread runs until the process ends.
  static NotificationCenter* const instance = new NotificationCenter;
  return *instance;
}

OSStatus NotificationCenter::subscribe(ATSNotificationCallback callback, void* refCon,
                                       uint32_t* ref) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!startDispatcher()) return memFullErr;
  const uint32_t number = numbers_.allocate();
  if (number == 0) return memFullErr;
  // Starts with the next post: with 5 posted so far, the first one received is number 6, even if 4
  // and 5 are still being delivered.
  subscriptions_.emplace(number, Subscription{callback, refCon, postedCount_ + 1});
  ++liveSubscriptions;
  *ref = number;
  return noErr;
}

bool NotificationCenter::unsubscribe(uint32_t ref) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = subscriptions_.find(ref);
  if (found == subscriptions_.end()) return false;
  // Erased before the wait below, which releases the mutex, so the dispatcher cannot pick it again
  // meanwhile.
  subscriptions_.erase(found);
  --liveSubscriptions;
  // A callback that ends its own subscription must not wait for itself.
  if (std::this_thread::get_id() != dispatcher_) {
    deliveryEnded_.wait(lock, [&] { return delivering_ != ref; });
  }
  return true;
}

void NotificationCenter::post() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++postedCount_;
  posted_.notify_one();
}

bool NotificationCenter::startDispatcher() {
  if (dispatcherRunning_) return true;
  try {
    // The new thread first needs mutex_, which the caller holds, so it sees dispatcher_ and the
    // counts only once they are set.
    std::thread dispatcher(&NotificationCenter::deliverForever, this);
    dispatcher_ = dispatcher.get_id();
    dispatcher.detach();
  } catch (const std::system_error&) {
    return false;
  }
  // Notifications posted before anyone listened are nobody's.
  deliveredCount_ = postedCount_;
  dispatcherRunning_ = true;
  return true;
}

void NotificationCenter::deliverForever() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The counters decide, not the wake-ups: two posts during one callback still give two rounds.
    posted_.wait(lock, [&] { return deliveredCount_ < postedCount_; });
    const uint64_t number = ++deliveredCount_;
    // The subscriptions may change while a callback runs: step by number.
    uint32_t previous = 0;
    for (auto next = subscriptions_.upper_bound(previous); next != subscriptions_.end();
         next = subscriptions_.upper_bound(previous)) {
      previous = next->first;
      // A copy, because the callback may erase its own map entry.
      const Subscription subscription = next->second;
      if (subscription.firstNotification > number) continue;
      delivering_ = previous;
      lock.unlock();
      subscription.callback(nullptr, subscription.refCon);
      lock.lock();
      delivering_ = 0;
      deliveryEnded_.notify_all();
    }
  }
}

}  // namespace platform::ats
