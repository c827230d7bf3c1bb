// Events reach the program's handlers through closures; exceptions raised by
// the plugin reach the program when the plugin function returns.
#include <stdexcept>

#include "probe_fixture.h"

using host::HostException;
using host::Object;
using host::Value;

namespace {

class EventsTest : public ProbeTest {};

TEST_F(EventsTest, HandlersReceiveTheObjectAndTheDeclaredArguments) {
  Object probe = rt.create("Probe");
  probe.set("Label", "tick");
  std::vector<std::string> seen;
  // Arguments arrive in the order in which the event declares them: the number at index 0, the
  // label at index 1. The entries in seen put the label first, so "tick" and 1 become "tick1".
  probe.on("Ping", [&](Object& self, const std::vector<Value>& args) -> Value {
    EXPECT_EQ(self.header(), probe.header());
    seen.push_back(args.at(1).asText() + std::to_string(args.at(0).asInteger()));
    return args.at(0).asInteger() * 10;
  });
  // Fire(3) raises Ping with 1, 2 and 3 and adds up the answers, each ten times its number.
  EXPECT_EQ(probe.call("Fire", {3}).asInteger(), 10 + 20 + 30);
  EXPECT_EQ(seen, (std::vector<std::string>{"tick1", "tick2", "tick3"}));

  double x = 0, y = 0;
  probe.on("Moved", [&](Object&, const std::vector<Value>& args) -> Value {
    x = args.at(0).asDouble();
    y = args.at(1).asDouble();
    return Value();
  });
  // Reading Touch raises Moved before it returns, so x and y are already set when they are
  // checked.
  EXPECT_EQ(probe.get("Touch").asDouble(), 1);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2.25);
}

TEST_F(EventsTest, AnObjectWithoutAHandlerGetsNone) {
  Object probe = rt.create("Probe");
  Object other = rt.create("Probe");
  other.on("Ping", [](Object&, const std::vector<Value>&) -> Value { return 1; });
  // With no handler on this object Fire answers -1, even though another object of the class has
  // one.
  EXPECT_EQ(probe.call("Fire", {2}).asInteger(), -1) << "handlers belong to one object";
  other.on("Ping", [](Object&, const std::vector<Value>&) -> Value { return 5; });
  // Two events answered with 5 make 10. If the first handler ran as well, its two answers of 1
  // would bring 12.
  EXPECT_EQ(other.call("Fire", {2}).asInteger(), 10) << "a new handler replaces the old one";
}

// The plugin reads each kind from its own register and width, so a missing
// answer must be a whole zero of that kind, and a given one arrive unchanged.
TEST_F(EventsTest, AHandlerThatAnswersNothingAnswersZeroOfTheResultsKind) {
  struct Case {
    const char* event;
    Value answer;
    double received;
  };
  // The position in the table is the number passed to Ask, so the rows must keep the order in
  // which the plugin numbers its kinds. Ask returns every answer as a double, which lets one
  // column hold all the expected values.
  const Case cases[] = {
      {"AnswerInteger", Value(-7), -7},
      {"AnswerBoolean", Value(true), 1},
      {"AnswerDouble", Value(-2.75), -2.75},
      {"AnswerSingle", Value(0.5f), 0.5},
      {"AnswerColor", Value(host::Color{0x123456}), 0x123456},
  };
  Object probe = rt.create("Probe");
  for (int32_t kind = 0; kind < 5; ++kind) {
    const Case& c = cases[kind];
    probe.on(c.event, [](Object&, const std::vector<Value>&) -> Value { return Value(); });
    EXPECT_EQ(probe.call("Ask", {kind}).asDouble(), 0.0) << c.event << " answering nothing";
    // The handler keeps a reference to the row. That holds because cases is declared before probe
    // and so outlives it.
    probe.on(c.event, [&c](Object&, const std::vector<Value>&) -> Value { return c.answer; });
    EXPECT_EQ(probe.call("Ask", {kind}).asDouble(), c.received) << c.event;
  }
}

TEST_F(EventsTest, AHandlersExceptionWaitsUntilThePluginReturns) {
  Object probe = rt.create("Probe");
  int calls = 0;
  probe.on("Ping", [&](Object&, const std::vector<Value>&) -> Value {
    ++calls;
    throw std::logic_error("handler failed");
  });
  // The exception comes out with its original type. Ping fails three times here, yet the program
  // sees a single exception, after Fire has returned.
  EXPECT_THROW(probe.call("Fire", {3}), std::logic_error);
  EXPECT_EQ(calls, 3) << "the plugin ran to its end";
  EXPECT_EQ(probe.call("AddInts", {1, 1}).asInteger(), 2) << "nothing stays pending";
}

TEST_F(EventsTest, RaisedExceptionsCarryClassAndMessage) {
  Object probe = rt.create("Probe");
  for (const char* cls : {"RuntimeException", "NilObjectException", "OutOfMemoryException"}) {
    try {
      probe.call("Fail", {"it broke", cls});
      ADD_FAILURE() << "nothing thrown for " << cls;
    } catch (const HostException& e) {
      EXPECT_EQ(e.className(), cls);
      EXPECT_EQ(e.message(), "it broke");
    }
  }
  try {
    // Nil for both arguments falls back to RuntimeException with an empty message.
    probe.call("Fail", {Value(), Value()});
    ADD_FAILURE() << "nothing thrown";
  } catch (const HostException& e) {
    EXPECT_EQ(e.className(), "RuntimeException");
    EXPECT_EQ(e.message(), "");
  }
}

}  // namespace
