// Notifications: one delivery per change, in order, on one platform thread;
// unsubscribing waits for a delivery in progress, and nothing arrives after,
// also with subscribers coming and going on many threads.
#include <atomic>
#include <memory>

#include "ats_test_support.h"

namespace ats_test {
namespace {

using Notifications = CatalogueTest;

TEST_F(Notifications, DeliverEachChangeOnceInOrderOnOnePlatformThread) {
  // Both logs must exist before the first change, because changes made before a subscription are
  // not delivered to it.
  NotificationLog first, second;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionDirectoriesChanged, nullptr), noErr);
  const std::string font = readFile(kFreeSerif);
  ATSFontContainerRef container = 0;
  ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(font.data()), font.size(),
                                      kATSFontContextGlobal, kATSFontFormatUnspecified, nullptr,
                                      kATSOptionFlagsDefault, &container),
            noErr);
  // This is the fourth change: two posted by hand, then the activation and the deactivation, which
  // are announced without a call to ATSFontNotify.
  ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);

  ASSERT_TRUE(first.waitFor(4));
  ASSERT_TRUE(second.waitFor(4));
  // One more, as a marker: had any change been told twice, it would be late.
  NotificationLog marker;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  ASSERT_TRUE(marker.waitFor(1));
  // Four changes and the marker make 5. A change delivered twice would bring the count to 6 or
  // more.
  EXPECT_EQ(first.count(), 5);
  EXPECT_EQ(second.count(), 5);
  std::vector<std::thread::id> threads = first.threads();
  for (std::thread::id thread : second.threads()) threads.push_back(thread);
  for (std::thread::id thread : threads) {
    // Every delivery of both logs is held against the first one's thread, and that thread must not
    // be the test's own: callbacks do not run inside the call that posts the change.
    EXPECT_EQ(thread, threads.front());
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

TEST_F(Notifications, ReachOnlyThoseSubscribedWhenTheChangeHappened) {
  NotificationLog early;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  NotificationLog late;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  ASSERT_TRUE(early.waitFor(2));
  ASSERT_TRUE(late.waitFor(1));
  // The first change may still be waiting for delivery when the second log subscribes. It must not
  // reach it all the same: what counts is who was subscribed when the change was posted.
  EXPECT_EQ(late.count(), 1);
}

// A subscriber whose callback takes a while, recording when it runs.
struct SlowSubscriber {
  // The fields are atomic because the delivery thread writes them while the test thread reads
  // them.
  std::atomic<bool> inside{false};
  std::atomic<bool> finished{false};
  std::atomic<int> calls{0};
  static void received(ATSFontNotificationInfoRef, void* refCon) {
    auto* self = static_cast<SlowSubscriber*>(refCon);
    self->inside = true;
    ++self->calls;
    // The pause between the two flags holds the callback open for 100 ms, long enough for the test
    // to unsubscribe in the middle of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    self->finished = true;
  }
};

TEST_F(Notifications, UnsubscribeWaitsForTheDeliveryInProgress) {
  SlowSubscriber subscriber;
  ATSFontNotificationRef subscription = nullptr;
  ASSERT_EQ(ATSFontNotificationSubscribe(&SlowSubscriber::received, kATSFontNotifyOptionDefault,
                                         &subscriber, &subscription),
            noErr);
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  while (!subscriber.inside) std::this_thread::yield();
  // The loop above has seen the callback begin, so this call normally falls within its pause. It
  // may return only once the callback has ended; an early return would find finished still false.
  ASSERT_EQ(ATSFontNotificationUnsubscribe(subscription), noErr);
  EXPECT_TRUE(subscriber.finished);

  NotificationLog marker;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  ASSERT_TRUE(marker.waitFor(1));
  // The marker has received the later change, so that change has been handed out, and the ended
  // subscription still shows its single call.
  EXPECT_EQ(subscriber.calls, 1);
  // A subscription can be ended once; its reference is refused afterwards.
  EXPECT_EQ(ATSFontNotificationUnsubscribe(subscription), paramErr);
}

struct SelfRemoving {
  ATSFontNotificationRef subscription = nullptr;
  std::atomic<int> calls{0};
  // Starts at 1, which is not noErr, so the test can tell a stored success from a callback that
  // never got that far.
  std::atomic<OSStatus> status{1};
  static void received(ATSFontNotificationInfoRef, void* refCon) {
    auto* self = static_cast<SelfRemoving*>(refCon);
    ++self->calls;
    // This runs inside the delivery that unsubscribing would otherwise wait for. Waiting here
    // would block the thread on itself, so the call has to return at once.
    self->status = ATSFontNotificationUnsubscribe(self->subscription);
  }
};

TEST_F(Notifications, ACallbackMayEndItsOwnSubscription) {
  SelfRemoving subscriber;
  ASSERT_EQ(ATSFontNotificationSubscribe(&SelfRemoving::received, kATSFontNotifyOptionDefault,
                                         &subscriber, &subscriber.subscription),
            noErr);
  NotificationLog marker;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  // The marker gets both changes while the subscriber above must have got only the first, having
  // left during it.
  ASSERT_TRUE(marker.waitFor(2));
  EXPECT_EQ(subscriber.calls, 1);
  EXPECT_EQ(subscriber.status, noErr);
}

// Subscribers come and go on several threads while changes are posted from
// others; a delivery that reached a subscriber after its unsubscribe
// returned would be counted as late.
struct Subscriber {
  std::atomic<bool> gone{false};
  std::atomic<int> late{0};
  std::atomic<int> calls{0};
  static void received(ATSFontNotificationInfoRef, void* refCon) {
    auto* self = static_cast<Subscriber*>(refCon);
    ++self->calls;
    // The flag is set only after the unsubscribe has returned, so a callback that finds it set has
    // run too late.
    if (self->gone) ++self->late;
  }
};

TEST_F(Notifications, NothingArrivesAfterUnsubscribeUnderThreads) {
  constexpr int kThreads = 6, kRounds = 200;
  // All 1200 subscribers live until the end of the test, so a late callback would find valid
  // memory and be counted. They are held by pointer because atomics cannot be moved and the
  // callbacks need fixed addresses.
  std::vector<std::unique_ptr<Subscriber>> subscribers(kThreads * kRounds);
  for (auto& subscriber : subscribers) subscriber = std::make_unique<Subscriber>();
  std::atomic<bool> done{false};
  std::vector<std::thread> posters;
  for (int i = 0; i < 2; ++i) {
    posters.emplace_back([&] {
      while (!done) ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr);
    });
  }
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Each thread has its own run of 200 slots and uses each once: thread 2 in round 5 takes
        // slot 405. No subscriber is ever shared or subscribed twice.
        Subscriber& subscriber = *subscribers[t * kRounds + round];
        ATSFontNotificationRef subscription = nullptr;
        ASSERT_EQ(ATSFontNotificationSubscribe(&Subscriber::received, kATSFontNotifyOptionDefault,
                                               &subscriber, &subscription),
                  noErr);
        // Waits of 0, 50, 100, 150 and 200 microseconds in turn let the unsubscribe meet
        // deliveries at different stages.
        std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 5)));
        ASSERT_EQ(ATSFontNotificationUnsubscribe(subscription), noErr);
        subscriber.gone = true;
      }
    });
  }
  // The workers are joined before the posters are told to stop, so changes keep coming until the
  // last subscription has ended.
  for (std::thread& worker : workers) worker.join();
  done = true;
  for (std::thread& poster : posters) poster.join();
  NotificationLog marker;
  ASSERT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, nullptr), noErr);
  // The posters may leave a long queue of changes, hence the 60 seconds. The counters are read
  // only after the marker's change has come through behind them.
  ASSERT_TRUE(marker.waitFor(1, std::chrono::seconds(60)));

  int calls = 0;
  for (const auto& subscriber : subscribers) {
    EXPECT_EQ(subscriber->late, 0);
    calls += subscriber->calls;
  }
  // Without this the test would also pass if no callback had ever run.
  EXPECT_GT(calls, 0);
}

TEST_F(Notifications, RefuseBadArguments) {
  ATSFontNotificationRef subscription = nullptr;
  EXPECT_EQ(ATSFontNotificationSubscribe(nullptr, 0, nullptr, &subscription), paramErr);
  // An address that is not null but holds no code must be refused when subscribing, before a
  // delivery could try to call it.
  const auto notCode = reinterpret_cast<ATSNotificationCallback>(uintptr_t{0x10});
  EXPECT_EQ(ATSFontNotificationSubscribe(notCode, 0, nullptr, &subscription), paramErr);
  const auto callback = [](ATSFontNotificationInfoRef, void*) {};
  EXPECT_EQ(ATSFontNotificationSubscribe(callback, 2, nullptr, &subscription), paramErr);
  // The failed calls have left the output untouched.
  EXPECT_EQ(subscription, nullptr);
  EXPECT_EQ(ATSFontNotificationUnsubscribe(nullptr), paramErr);
  // A made-up reference is answered with an error, just like null.
  EXPECT_EQ(ATSFontNotificationUnsubscribe(reinterpret_cast<ATSFontNotificationRef>(0x60000000)),
            paramErr);

  // The next call has the arguments of a good subscription, so the forced status alone makes it
  // fail, and the output must again stay null.
  PlatformForceStatus("ATSFontNotificationSubscribe", 1, memFullErr);
  EXPECT_EQ(ATSFontNotificationSubscribe(callback, 0, nullptr, &subscription), memFullErr);
  EXPECT_EQ(subscription, nullptr);

  int info = 0;
  // The action is a valid one, so it is the info pointer that is refused; it has to be null.
  EXPECT_EQ(ATSFontNotify(kATSFontNotifyActionFontsChanged, &info), paramErr);
  // The values 0 and 3 lie just below and just above the two actions used in these tests.
  EXPECT_EQ(ATSFontNotify(0, nullptr), paramErr);
  EXPECT_EQ(ATSFontNotify(3, nullptr), paramErr);
}

}  // namespace
}  // namespace ats_test
