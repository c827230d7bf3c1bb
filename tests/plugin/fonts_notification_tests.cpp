// ATSFontNotificationVXN: subscribing, replacing and ending subscriptions, and
// that no notification reaches an object after its destruction, also when the
// program overwrote Release or Handle, and while deliveries, subscriptions
// and destructions run on several threads at once.
#include <PlatformTestControls.h>
#include <gtest/gtest.h>
#include <host/host.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#include "fonts_program.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kMemFullErr = -108;
// Long enough for a notification that should not come to have come.
constexpr auto kQuiet = 300ms;

class FontNotifications : public FontsProgram {
 protected:
  // A delivery in progress holds its object; the object goes when it ends.
  void awaitObjects(int count) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (rt.live().objects > count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(rt.live().objects, count);
  }
  void notify() { ASSERT_EQ(rt.callGlobal("ATSFontNotifyVXN", {1}).asInteger(), 0); }
  // Notifies twice and waits until a listener that stays subscribed has heard
  // both: each notification reaches every subscriber before the next is
  // delivered, so every other subscriber has heard the first.
  void notifyAndSettle(ChangeListener& sentinel) {
    const int heard = sentinel.events();
    notify();
    notify();
    ASSERT_TRUE(sentinel.waitFor(heard + 2));
  }
};

// A handler that counts, and fails the test when it runs for an object that
// the program has destroyed.
struct Watch {
  std::atomic<int> events{0};
  std::atomic<bool> destroyed{false};
  std::atomic<int> afterDestruction{0};

  host::Object::EventHandler handler() {
    return [this](host::Object&, const std::vector<host::Value>&) {
      if (destroyed) ++afterDestruction;
      ++events;
      return host::Value();
    };
  }
};

TEST_F(FontNotifications, CreateSubscribesCreateAgainReplacesCloseEnds) {
  ChangeListener listener(rt);
  host::Object& n = listener.object();
  EXPECT_TRUE(n.get("Release").asBoolean());
  EXPECT_EQ(n.get("Lasterror").asInteger(), 0);
  const int32_t first = n.get("Handle").asInteger();
  EXPECT_NE(first, 0);
  notify();
  EXPECT_TRUE(listener.waitFor(1));

  n.call("Create", {1});
  EXPECT_EQ(n.get("Lasterror").asInteger(), 0);
  EXPECT_NE(n.get("Handle").asInteger(), 0);
  EXPECT_NE(n.get("Handle").asInteger(), first);
  notify();
  EXPECT_TRUE(listener.waitFor(2));
  EXPECT_FALSE(listener.waitFor(3, kQuiet)) << "exactly one subscription, the second";

  n.set("Lasterror", 5);
  n.call("Close");
  EXPECT_EQ(n.get("Lasterror").asInteger(), 0);
  EXPECT_FALSE(n.get("Release").asBoolean());
  EXPECT_EQ(n.get("Handle").asInteger(), 0);
  notify();
  EXPECT_FALSE(listener.waitFor(3, kQuiet));

  // A second Close has nothing to end and makes no font-services call.
  PlatformForceStatus("ATSFontNotificationUnsubscribe", 1, kParamErr);
  n.set("Lasterror", 5);
  n.call("Close");
  EXPECT_EQ(n.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(PlatformForcedCallsPending("ATSFontNotificationUnsubscribe"), 1);
}

TEST_F(FontNotifications, ObjectsWithoutHandlerOrSubscriptionAreLeftAlone) {
  ChangeListener sentinel(rt);
  host::Object silent = rt.create("ATSFontNotificationVXN");
  silent.call("Create", {0});
  EXPECT_TRUE(silent.get("Release").asBoolean());
  notifyAndSettle(sentinel);

  // Destroying an object that never subscribed calls nothing.
  PlatformForceStatus("ATSFontNotificationUnsubscribe", 1, kParamErr);
  rt.create("ATSFontNotificationVXN");
  EXPECT_EQ(PlatformForcedCallsPending("ATSFontNotificationUnsubscribe"), 1);
}

TEST_F(FontNotifications, FailedSubscribeLeavesTheObjectUnsubscribed) {
  host::Object n = rt.create("ATSFontNotificationVXN");
  PlatformForceStatus("ATSFontNotificationSubscribe", 1, kMemFullErr);
  n.call("Create", {0});
  EXPECT_EQ(n.get("Lasterror").asInteger(), kMemFullErr);
  EXPECT_FALSE(n.get("Release").asBoolean());
  EXPECT_EQ(n.get("Handle").asInteger(), 0);
}

// What the program does to the object while it is subscribed, before
// destroying it.
struct Meddling {
  const char* what;
  std::function<void(host::Object&)> apply;
};

const Meddling kMeddlings[] = {
    {"nothing", [](host::Object&) {}},
    {"clears Release", [](host::Object& n) { n.set("Release", false); }},
    {"clears Handle", [](host::Object& n) { n.set("Handle", 0); }},
    {"writes a bogus Handle", [](host::Object& n) { n.set("Handle", 0x7FFFFF00); }},
    {"clears Release and subscribes again",
     [](host::Object& n) {
       n.set("Release", false);
       n.call("Create", {0});
     }},
    {"clears Release and closes",
     [](host::Object& n) {
       n.set("Release", false);
       n.call("Close");
     }},
};

TEST_F(FontNotifications, NothingReachesAnObjectAfterItsDestruction) {
  ChangeListener sentinel(rt);
  for (const Meddling& m : kMeddlings) {
    SCOPED_TRACE(m.what);
    Watch watch;
    const int objects = rt.live().objects;
    {
      host::Object n = rt.create("ATSFontNotificationVXN");
      n.on("Changed", watch.handler());
      n.call("Create", {0});
      m.apply(n);
      notifyAndSettle(sentinel);
      EXPECT_GE(watch.events, 1) << "still subscribed while it lives";
    }
    awaitObjects(objects);
    watch.destroyed = true;
    notifyAndSettle(sentinel);
    notifyAndSettle(sentinel);
    EXPECT_EQ(watch.afterDestruction, 0);
  }
}

// An unsubscribe that fails leaves the subscription alive; destruction still
// ends it.
TEST_F(FontNotifications, DestructionEndsASubscriptionThatCloseFailedToEnd) {
  ChangeListener sentinel(rt);
  Watch watch;
  const int objects = rt.live().objects;
  {
    host::Object n = rt.create("ATSFontNotificationVXN");
    n.on("Changed", watch.handler());
    n.call("Create", {0});
    PlatformForceStatus("ATSFontNotificationUnsubscribe", 1, kParamErr);
    n.call("Close");
    EXPECT_EQ(n.get("Lasterror").asInteger(), kParamErr);
    EXPECT_FALSE(n.get("Release").asBoolean());
    EXPECT_EQ(n.get("Handle").asInteger(), 0);
    notifyAndSettle(sentinel);
    EXPECT_GE(watch.events, 1) << "the subscription outlived the failed Close";
  }
  awaitObjects(objects);
  watch.destroyed = true;
  notifyAndSettle(sentinel);
  EXPECT_EQ(watch.afterDestruction, 0);
}

// A handler may end its own subscription, and may drop the program's last
// reference, so that the object is destroyed on the delivering thread.
TEST_F(FontNotifications, HandlersMayCloseOrDropTheirOwnObject) {
  ChangeListener sentinel(rt);
  Watch closing;
  host::Object closer = rt.create("ATSFontNotificationVXN");
  closer.on("Changed", [&closing](host::Object& self, const std::vector<host::Value>&) {
    ++closing.events;
    self.call("Close");
    return host::Value();
  });
  closer.call("Create", {0});
  notifyAndSettle(sentinel);
  notifyAndSettle(sentinel);
  EXPECT_EQ(closing.events, 1);
  EXPECT_EQ(closer.get("Handle").asInteger(), 0);

  const int objectsBefore = rt.live().objects;
  auto held = std::make_shared<host::Object>(rt.create("ATSFontNotificationVXN"));
  std::weak_ptr<host::Object> holder = held;
  auto dropped = std::make_shared<std::atomic<int>>(0);
  held->on("Changed", [holder, dropped](host::Object&, const std::vector<host::Value>&) {
    if (auto h = holder.lock()) *h = host::Object();
    ++*dropped;
    return host::Value();
  });
  held->call("Create", {0});
  notifyAndSettle(sentinel);
  awaitObjects(objectsBefore);  // destroyed on the delivering thread
  EXPECT_EQ(*dropped, 1);
  notifyAndSettle(sentinel);
  EXPECT_EQ(*dropped, 1);
}

// Subscribing, meddling and destroying on several threads while the font
// services deliver a stream of notifications. A delivery that reached a
// destroyed object would touch freed memory (the sanitizer build reports it)
// or destroy it twice.
TEST_F(FontNotifications, SubscribeDeliverAndDestroyConcurrently) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 150;
  std::atomic<bool> done{false};
  std::atomic<int> delivered{0};

  std::thread notifier([&] {
    while (!done) {
      rt.callGlobal("ATSFontNotifyVXN", {1});
      std::this_thread::sleep_for(200us);
    }
  });
  std::vector<std::thread> programs;
  for (int t = 0; t < kThreads; ++t) {
    programs.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        host::Object n = rt.create("ATSFontNotificationVXN");
        n.on("Changed", [&delivered](host::Object&, const std::vector<host::Value>&) {
          ++delivered;
          return host::Value();
        });
        n.call("Create", {0});
        kMeddlings[(t + round) % std::size(kMeddlings)].apply(n);
        if (round % 3 == 0) std::this_thread::sleep_for(1ms);
      }
    });
  }
  for (std::thread& p : programs) p.join();
  done = true;
  notifier.join();
  EXPECT_GT(delivered, 0) << "deliveries ran alongside the destructions";
}

}  // namespace
