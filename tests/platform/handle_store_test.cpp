// The store behind the platform's numbered handles: fresh numbers from the
// kind's range, never reused, reads that run side by side, and objects that
// threads use without waiting for each other's.
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "ats/handle_store.h"

namespace {

struct Object;
using Handle = Object*;
using Store = platform::ats::HandleStore<Handle, int>;

uint32_t numberOf(Handle handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

TEST(HandleStore, HandlesComeFromTheRangeAndAreNeverReused) {
  Store store({0x100, 0x102}, nullptr);
  const Handle first = store.add(1);
  const Handle second = store.add(2);
  EXPECT_EQ(numberOf(first), 0x100u);
  EXPECT_EQ(numberOf(second), 0x101u);
  EXPECT_EQ(store.remove(first), 1);
  EXPECT_FALSE(store.contains(first));
  EXPECT_FALSE(store.remove(first).has_value());
  EXPECT_FALSE(store.change(first, [](int&) { ADD_FAILURE() << "ran on a removed handle"; }));

  const Handle third = store.add(3);
  EXPECT_EQ(numberOf(third), 0x102u);
  EXPECT_EQ(store.add(4), nullptr) << "the range is used up; the removed number stays unused";
  int read = 0;
  EXPECT_TRUE(store.read(second, [&](const int& value) { read = value; }));
  EXPECT_EQ(read, 2);
}

TEST(HandleStore, RemoveIfKeepsWhatItDeclines) {
  Store store({0x100, 0x1FF}, nullptr);
  const Handle handle = store.add(2);
  const auto releaseOne = [](int& retains) { return --retains == 0; };
  EXPECT_FALSE(store.removeIf(handle, releaseOne).has_value());
  EXPECT_TRUE(store.contains(handle));
  EXPECT_EQ(store.removeIf(handle, releaseOne), 0);
  EXPECT_FALSE(store.contains(handle));
}

TEST(HandleStore, ReadsOfOneObjectRunSideBySide) {
  Store store({0x100, 0x1FF}, nullptr);
  const Handle handle = store.add(7);
  std::promise<void> secondInside;
  std::future<void> secondEntered = secondInside.get_future();
  bool firstSawSecond = false;
  // The first reader waits, under its lock, for the second to be inside its
  // own read; under an exclusive lock the second could not get in.
  std::thread first([&] {
    store.read(handle, [&](const int&) {
      firstSawSecond =
          secondEntered.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
  });
  std::thread second([&] { store.read(handle, [&](const int&) { secondInside.set_value(); }); });
  first.join();
  second.join();
  EXPECT_TRUE(firstSawSecond);
}

// A change of one object runs while another object is held alone by
// another thread: each object has a lock of its own.
TEST(HandleStore, ChangesOfDifferentObjectsRunSideBySide) {
  Store store({0x100, 0x1FF}, nullptr);
  const Handle held = store.add(1);
  const Handle other = store.add(2);
  std::promise<void> changed;
  std::future<void> otherChanged = changed.get_future();
  bool sawOtherChange = false;
  std::thread holder([&] {
    store.change(held, [&](int&) {
      sawOtherChange = otherChanged.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
  });
  std::thread changer(
      [&] { store.change(other, [&](int& value) { value = 3, changed.set_value(); }); });
  holder.join();
  changer.join();
  EXPECT_TRUE(sawOtherChange);
}

// A thread that used an object finds it removed once another thread removed
// it, and a store made where an earlier one lay does not know the earlier
// one's objects, though their numbers are the same.
TEST(HandleStore, ObjectsAThreadUsedLatelyAreLookedUpAfresh) {
  Store store({0x100, 0x1FF}, nullptr);
  const Handle handle = store.add(5);
  EXPECT_TRUE(store.contains(handle));
  std::thread([&] { EXPECT_EQ(store.remove(handle), 5); }).join();
  EXPECT_FALSE(store.contains(handle));
  EXPECT_FALSE(store.change(handle, [](int&) { ADD_FAILURE() << "ran on a removed handle"; }));

  std::optional<Store> first(std::in_place, platform::ats::HandleRange{0x100, 0x1FF}, nullptr);
  const Handle earlier = first->add(7);
  EXPECT_TRUE(first->contains(earlier));
  first.reset();
  std::optional<Store> second(std::in_place, platform::ats::HandleRange{0x100, 0x1FF}, nullptr);
  EXPECT_FALSE(second->contains(earlier));
  const Handle later = second->add(8);
  EXPECT_EQ(later, earlier);
  int read = 0;
  EXPECT_TRUE(second->read(later, [&](const int& value) { read = value; }));
  EXPECT_EQ(read, 8);
}

}  // namespace
