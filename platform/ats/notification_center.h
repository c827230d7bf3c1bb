// Change notifications: subscriptions, and one platform thread that delivers
// every notification, in the order posted, to each subscription that existed
// when it was posted. Unsubscribing waits for a delivery in progress to that
// subscription (unless the callback itself unsubscribes); once it returns,
// no delivery reaches the subscription again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include <ApplicationServices/ATSFont.h>

#include "ats/handle_space.h"

namespace platform::ats {

class NotificationCenter {
 public:
  static NotificationCenter& shared();

  // noErr with *ref set; memFullErr when no subscription can be made.
  OSStatus subscribe(ATSNotificationCallback callback, void* refCon, uint32_t* ref);
  // False when ref is not a subscription.
  bool unsubscribe(uint32_t ref);
  // Queues one notification; it is delivered after this returns.
  void post();

 private:
  NotificationCenter() = default;
  bool startDispatcher();  // with mutex_ held
  void deliverForever();

  struct Subscription {
    ATSNotificationCallback callback;
    void* refCon;
    uint64_t firstNotification;  // the number of the first one it receives
  };

  std::mutex mutex_;
  std::condition_variable posted_;
  std::condition_variable deliveryEnded_;
  std::map<uint32_t, Subscription> subscriptions_;  // ordered: subscription order
  uint64_t postedCount_ = 0;
  uint64_t deliveredCount_ = 0;
  uint32_t delivering_ = 0;  // the subscription whose callback is running
  std::thread::id dispatcher_;
  bool dispatcherRunning_ = false;
  HandleSpace numbers_{handle_ranges::kSubscriptions};
};

}  // namespace platform::ats
