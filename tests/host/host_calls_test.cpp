// Calling plugin members of every value type through the facade.
#include <algorithm>
#include <thread>

#include "probe_fixture.h"

using host::Color;
using host::HostError;
using host::Object;
using host::Value;

namespace {

// Calls members of a probe plugin through host::Runtime and host::Object and compares the results
// with known values. The fixture starts the plugin in its constructor and expects zero live counts
// in TearDown, so a test must drop its objects by the end of its body. Calls that must fail are
// expected to throw HostError. The probe's construction and destruction counters live for the
// whole process, so tests compare them with values taken at their own start.
class CallsTest : public ProbeTest {};

TEST_F(CallsTest, MethodsOfEveryValueType) {
  Object probe = rt.create("Probe");
  EXPECT_EQ(probe.call("AddInts", {2, 3}).asInteger(), 5);
  // With the second argument left out the sum is 2 + 100 = 102.
  EXPECT_EQ(probe.call("AddInts", {2}).asInteger(), 102) << "the default \"= 100\"";
  EXPECT_EQ(probe.call("aDDiNTS", {2, 3}).asInteger(), 5) << "method names are case-insensitive";
  EXPECT_EQ(probe.call("Negate", {true}).asBoolean(), false);
  EXPECT_EQ(probe.call("Negate", {false}).asBoolean(), true);
  EXPECT_DOUBLE_EQ(probe.call("Half", {3.0}).asDouble(), 1.5);
  // 7 is an int here; a result of 3.5 and not 3 shows that it was widened before the halving.
  EXPECT_DOUBLE_EQ(probe.call("Half", {7}).asDouble(), 3.5) << "integers widen to double";
  EXPECT_FLOAT_EQ(probe.call("Twice", {1.25f}).asSingle(), 2.5f);
  // The outer bytes trade places and the middle one stays: 11 22 33 becomes 33 22 11.
  EXPECT_EQ(probe.call("SwapRedBlue", {Color{0x112233}}).asColor(), Color{0x332211});
  host::String joined = probe.call("Concat", {"ab", "cd"}).asString();
  EXPECT_EQ(joined.utf8(), "abcd");
  // Plain ASCII has the same bytes in many encodings, so the text alone would not show which one
  // the string carries.
  EXPECT_EQ(joined.encoding(), host::encoding::kUTF8);
  EXPECT_EQ(probe.call("Concat", {Value(), "x"}).asText(), "x") << "a nil string passes as null";
}

TEST_F(CallsTest, ByRefParametersWriteIntoTheProgramsVariables) {
  Object probe = rt.create("Probe");
  int32_t quotient = 0;
  double exact = 0;
  // The call itself returns nil; both results come back through the two locals. 7 by 2 gives 3 as
  // an integer and 3.5 as a double.
  EXPECT_TRUE(probe.call("Divide", {7, 2, Value::byRef(quotient), Value::byRef(exact)}).isNil());
  EXPECT_EQ(quotient, 3);
  EXPECT_DOUBLE_EQ(exact, 3.5);
  // The plain 1 stands where a reference is needed, so there is no variable to write the quotient
  // to.
  EXPECT_THROW(probe.call("Divide", {7, 2, 1, Value::byRef(exact)}), HostError);
}

TEST_F(CallsTest, DirectPropertiesAreReadAndWrittenInTheDataBlock) {
  Object probe = rt.create("Probe");
  Object peer = rt.create("Probe");
  probe.set("Count", 41);
  probe.set("Flag", true);
  probe.set("Ratio", 0.5f);
  probe.set("Tint", Color{0xABCDEF});
  probe.set("Label", "hello");
  probe.set("Peer", peer);
  EXPECT_EQ(probe.get("count").asInteger(), 41) << "names are case-insensitive";
  EXPECT_TRUE(probe.get("Flag").asBoolean());
  EXPECT_FLOAT_EQ(probe.get("Ratio").asSingle(), 0.5f);
  EXPECT_EQ(probe.get("Tint").asColor(), Color{0xABCDEF});
  EXPECT_EQ(probe.get("Label").asText(), "hello");
  // Comparing headers asks for the very same object, not for one with equal properties.
  EXPECT_EQ(probe.get("Peer").asObject().header(), peer.header());
  // The next checks pin the layout: Count fills the first four bytes of the block and Flag is the
  // byte at offset 4.
  const uint8_t* block = probe.data();
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(block), 41);
  EXPECT_EQ(block[4], 1);
  // Nil replaces "hello". The value read from Label above was a temporary that ended with its
  // statement, so no string may be alive after this.
  probe.set("Label", Value());
  EXPECT_TRUE(probe.get("Label").isNil());
  EXPECT_EQ(rt.live().strings, 0) << "the replaced string was given up";
}

TEST_F(CallsTest, GetterSetterFunctionsAndComputedProperties) {
  Object probe = rt.create("Probe");
  // Doubled works on Ratio: setting 3.0 stores 1.5 there, and reading Doubled gives 3.0 again.
  probe.set("Doubled", 3.0f);
  EXPECT_FLOAT_EQ(probe.get("Ratio").asSingle(), 1.5f);
  EXPECT_FLOAT_EQ(probe.get("Doubled").asSingle(), 3.0f);
  probe.set("Scale", 2.75);
  EXPECT_DOUBLE_EQ(probe.get("Scale").asDouble(), 2.75);
  // The value comes before the index list. Cell 0 still reads 0 afterwards, so the write reached
  // cell 1 alone.
  probe.set("Cell", 17, {1});
  EXPECT_EQ(probe.get("Cell", {1}).asInteger(), 17);
  EXPECT_EQ(probe.get("Cell", {0}).asInteger(), 0);
  EXPECT_THROW(probe.set("ReadOnlyCount", 1), HostError);
  EXPECT_THROW(probe.set("Touch", 1.0), HostError) << "a method is not a settable property";
}

TEST_F(CallsTest, MemoryBlocksAndArrays) {
  Object probe = rt.create("Probe");
  Object block = rt.makeMemoryBlock(std::string("\x01\x02\x03", 3));
  EXPECT_EQ(probe.call("BlockSum", {block}).asInteger(), 6);
  EXPECT_EQ(probe.call("BlockSum", {Value()}).asInteger(), -1);

  Object items = probe.call("MakeItems", {3}).asObject();
  // The upper bound is the last index, so three items give 2 and an empty array gives -1. The
  // assertion guards the access to element 2 that follows.
  ASSERT_EQ(items.arrayUBound(), 2);
  EXPECT_EQ(items.arrayElement(2).get("Count").asInteger(), 2);
  // Each item's Count equals its index, which makes the sum 3.
  EXPECT_EQ(probe.call("CountItems", {items}).asInteger(), 0 + 1 + 2);
  Object empty = probe.call("MakeItems", {0}).asObject();
  EXPECT_EQ(empty.arrayUBound(), -1);
  // The same object may stand in an array twice. Its Count was never set and reads 0, so the sum
  // is 0 + 0.
  EXPECT_EQ(probe.call("CountItems", {rt.makeArray({probe, probe})}).asInteger(), 0);
}

TEST_F(CallsTest, SharedMethodsConstantsAndGlobals) {
  EXPECT_EQ(rt.callShared("Probe", "Triple", {5}).asInteger(), 15);
  EXPECT_EQ(rt.constant("Probe", "kAnswer"), 42);
  EXPECT_EQ(rt.constant("Probe", "kMask"), 16);
  EXPECT_EQ(rt.callGlobal("ProbeSquare", {9}).asInteger(), 81);
  // ProbeMissing fails only when it is called: the plugin has started all the same, and the list
  // below still names it.
  EXPECT_THROW(rt.callGlobal("ProbeMissing"), HostError) << "a record without a function";
  std::vector<std::string> expected{"ProbeSquare(x as integer) as integer",
                                    "ProbeMissing as integer"};
  EXPECT_EQ(rt.globalDeclarations(), expected);
}

// What a program learns of a class at run time: each member once, under the
// kind by which it is reached.
TEST_F(CallsTest, MembersAreListedByHowTheyAreReached) {
  const host::ClassMembers members = rt.members("Probe");
  // Returns a copy. A missing name records a failure and yields an empty declaration, so the
  // remaining checks still run.
  auto property = [&](const std::string& name) {
    for (const host::PropertyDeclaration& p : members.properties) {
      if (p.name == name) return p;
    }
    ADD_FAILURE() << name;
    return host::PropertyDeclaration{};
  };
  auto names = [](const std::vector<host::Declaration>& declarations) {
    std::vector<std::string> found;
    for (const host::Declaration& d : declarations) found.push_back(d.name);
    return found;
  };
  EXPECT_EQ(property("Count").type.kind, host::TypeKind::Integer);
  EXPECT_TRUE(property("Count").readable && property("Count").writable);
  EXPECT_EQ(property("Peer").type.className, "Probe");
  EXPECT_TRUE(property("ReadOnlyCount").readable);
  EXPECT_FALSE(property("ReadOnlyCount").writable);
  EXPECT_EQ(names(members.computedProperties), (std::vector<std::string>{"Scale", "Cell"}));
  const std::vector<std::string> methods = names(members.methods);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "AddInts"), 1);
  // Scale was listed above as a computed property, so it must not turn up among the methods as
  // well.
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "Scale"), 0);
  EXPECT_EQ(names(members.events).front(), "Ping");
  EXPECT_EQ(names(members.sharedMethods), std::vector<std::string>{"Triple"});
  ASSERT_EQ(members.constants.size(), 2u);
  EXPECT_EQ(members.constants[0].name, "kAnswer");
  EXPECT_EQ(members.constants[1].name, "kMask");
  EXPECT_THROW(rt.members("NoSuchClass"), HostError);
}

TEST_F(CallsTest, ConstructorAndDestructorRunOncePerObject) {
  int made = probe::constructed, gone = probe::destructed;
  {
    Object probe = rt.create("Probe");
    // Copying an Object adds a handle to the same plugin object: one construction for two handles,
    // and one destruction once both have gone at the end of the block.
    Object copy = probe;
    EXPECT_EQ(probe::constructed, made + 1);
  }
  EXPECT_EQ(probe::destructed, gone + 1);
}

// Each mistake a program can make gets an error that names it.
TEST_F(CallsTest, MistakesAreReportedByName) {
  Object probe = rt.create("Probe");
  // An action that must throw, with a piece of text that the error message must contain.
  struct Case {
    std::function<void()> act;
    std::string mentions;
  } cases[] = {
      {[&] { rt.create("NoSuchClass"); }, "NoSuchClass"},
      {[&] { probe.call("NoSuchMethod"); }, "NoSuchMethod"},
      {[&] { probe.get("NoSuchProperty"); }, "NoSuchProperty"},
      {[&] {
         // The second argument has a default, so one or two are accepted and three are refused.
         probe.call("AddInts", {1, 2, 3});
       },
       "1 to 2 arguments, not 3"},
      {[&] { probe.call("AddInts", {"one"}); }, "a must be integer"},
      {[&] { probe.call("Negate", {1}); }, "b must be boolean"},
      {[&] { probe.call("BlockSum", {probe}); }, "m must be memoryblock"},
      {[&] { probe.set("Peer", rt.makeMemoryBlock(4)); }, "must be Probe"},
      {[&] { probe.on("NoSuchEvent", {}); }, "NoSuchEvent"},
      {[&] { Object().call("AddInts"); }, "nil object"},
      {[&] { rt.callShared("Probe", "Nothing"); }, "Nothing"},
  };
  for (const Case& c : cases) {
    // A missing error is recorded without leaving the loop, so one bad case does not hide the
    // others.
    try {
      c.act();
      ADD_FAILURE() << "no error for the case mentioning " << c.mentions;
    } catch (const HostError& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

}  // namespace

namespace {

// Notifications lock and unlock objects on another thread than the program's.
TEST_F(CallsTest, ReferenceCountsHoldUnderConcurrentLocking) {
  auto lock = entry<void (*)(void*)>("REALLockObject");
  auto unlock = entry<void (*)(void*)>("REALUnlockObject");
  int gone = probe::destructed;
  {
    Object probe = rt.create("Probe");
    std::vector<std::thread> threads;
    // Four threads make 20000 lock and unlock pairs each, 80000 in all, on one object. An update
    // lost between threads would leave the count too high, and the object would never be
    // destroyed, or too low, and it would go early.
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < 20000; ++i) {
          lock(probe.header());
          unlock(probe.header());
        }
      });
    }
    // The threads use probe, lock and unlock by reference, so they must end before the block does.
    for (std::thread& t : threads) t.join();
    // The handle keeps its own reference throughout, so balanced pairs never bring the count to
    // zero.
    EXPECT_EQ(probe::destructed, gone);
  }
  EXPECT_EQ(probe::destructed, gone + 1);
}

}  // namespace
