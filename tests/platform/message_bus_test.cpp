/*
 * Pins down the contract of the message bus and of the data its messages carry. A publish with no
 * positive delay runs the listeners before it returns; a delayed one waits in a queue that Update
 * drains by game time. Much of the checking is about listeners that add, remove or publish while a
 * delivery is running, because that is where the listener list changes under the loop walking it.
 * The data tests cover which reads convert, which return null and which throw.
 */
#include "platform/core/message_bus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Writes each message down as "type:text", so a single vector comparison checks the type, the
// data, the number of calls and their order. OnOther uses a fixed prefix, which shows which of the
// two methods was called.
struct Recorder {
  std::vector<std::string> heard;
  void OnMessage(const Message& m) { heard.push_back(std::string(m.type) + ":" + m.data.Text()); }
  void OnOther(const Message& m) { heard.push_back("other:" + m.data.Text()); }
};

struct Payload {
  int value = 7;
};
struct OtherPayload {};

enum class Phase { Dawn = 0, Day = 1 };

TEST(MessageBusTest, DeliversSynchronouslyToListenersInOrderAdded) {
  MessageBus bus;
  Recorder a, b;
  bus.Listen("Ping", &a, &Recorder::OnMessage);
  bus.Listen("Ping", &b, &Recorder::OnMessage);
  std::vector<std::string> order;
  // A null owner gives no identity to match: this lambda and the one below are both added for
  // "Ping" and both run.
  bus.Listen("Ping", nullptr, [&](const Message&) { order.push_back("lambda"); });
  int sender = 0;
  const void* seenSender = nullptr;
  bus.Listen("Ping", nullptr, [&](const Message& m) { seenSender = m.sender; });

  // The sender travels as a bare address, so the listener compares pointers and needs no knowledge
  // of the sender's type.
  bus.Publish("Ping", &sender, 3);

  EXPECT_EQ(a.heard, std::vector<std::string>{"Ping:3"});
  EXPECT_EQ(b.heard, std::vector<std::string>{"Ping:3"});
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(seenSender, &sender);
}

TEST(MessageBusTest, ATopicReachesWhatItsTypeReaches) {
  MessageBus bus;
  // Made before anyone listens: later listeners still hear it, and removed ones do not.
  MessageBus::Topic topic = bus.TopicFor("Ping");
  ASSERT_TRUE(topic);
  // Nobody listens yet, so this message is dropped and not kept for later: neither a nor b ever
  // records "Ping:1".
  bus.Publish(topic, nullptr, 1);
  Recorder a, b, other;
  bus.Listen("Ping", &a, &Recorder::OnMessage);
  bus.Listen("Ping", &b, &Recorder::OnMessage);
  bus.Listen("Pong", &other, &Recorder::OnMessage);
  bus.Publish(topic, nullptr, 2);
  bus.StopListening("Ping", &b, &Recorder::OnMessage);
  bus.Publish(topic, nullptr, 3);
  // A default topic belongs to no type, and publishing to it reaches nobody; 4 shows up in none of
  // the recorders.
  bus.Publish(MessageBus::Topic{}, nullptr, 4);

  EXPECT_EQ(a.heard, (std::vector<std::string>{"Ping:2", "Ping:3"}));
  EXPECT_EQ(b.heard, std::vector<std::string>{"Ping:2"});
  EXPECT_TRUE(other.heard.empty());
  EXPECT_EQ(bus.TopicFor("Ping"), topic);
}

TEST(MessageBusTest, TypesMatchExactlyAndCaseSensitively) {
  MessageBus bus;
  Recorder r;
  bus.Listen("SpawnSegment", &r, &Recorder::OnMessage);
  // Three near misses: different case, a trailing space and a mere prefix. None may reach the
  // listener.
  bus.Publish("spawnsegment");
  bus.Publish("SpawnSegment ");
  bus.Publish("Spawn");
  EXPECT_TRUE(r.heard.empty());
  // Built at run time, so the characters live at another address than the literal used in Listen;
  // the match has to be by content, not by pointer.
  bus.Publish(std::string("Spawn") + "Segment");
  EXPECT_EQ(r.heard.size(), 1u);
}

TEST(MessageBusTest, ListeningTwiceWithSameIdentityAddsOnce) {
  MessageBus bus;
  Recorder r;
  bus.Listen("A", &r, &Recorder::OnMessage);
  bus.Listen("A", &r, &Recorder::OnMessage);
  bus.Listen("A", &r, &Recorder::OnOther);  // another method is another identity
  // Three calls leave two entries: the repeated pair of object and method is ignored, while
  // OnOther on the same object counts separately.
  EXPECT_EQ(bus.ListenerCount("A"), 2u);
  bus.Publish("A");
  EXPECT_EQ(r.heard.size(), 2u);

  bus.StopListening("A", &r, &Recorder::OnMessage);
  EXPECT_FALSE(bus.IsListening("A", &r, &Recorder::OnMessage));
  EXPECT_TRUE(bus.IsListening("A", &r, &Recorder::OnOther));
  bus.StopListening("A", &r, &Recorder::OnMessage);  // already gone: no effect
  bus.StopListening("Unknown", &r, &Recorder::OnMessage);
  EXPECT_EQ(bus.ListenerCount("A"), 1u);
}

TEST(MessageBusTest, StopListeningByIdAndByOwner) {
  MessageBus bus;
  int owner = 0, otherOwner = 0;
  int calls = 0;
  ListenerId first = bus.Listen("A", &owner, [&](const Message&) { ++calls; });
  bus.Listen("B", &owner, [&](const Message&) { ++calls; });
  // Adds 100 where the others add 1, so the total tells who ran: exactly 100 below means this
  // listener ran once and the ones of owner did not run.
  bus.Listen("B", &otherOwner, [&](const Message&) { calls += 100; });
  Recorder r;
  bus.Listen("B", &r, &Recorder::OnMessage);

  bus.StopListening(first);
  bus.StopListening(first);  // stale id is harmless
  bus.Publish("A");
  EXPECT_EQ(calls, 0);

  // Removes by owner across types. The Recorder was added as a method, and its object serves as
  // the owner, so StopListeningAll(&r) further down works on it as well.
  bus.StopListeningAll(&owner);
  bus.Publish("B");
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(r.heard.size(), 1u);

  bus.StopListeningAll(&r);
  bus.Publish("B");
  EXPECT_EQ(r.heard.size(), 1u);
}

TEST(MessageBusTest, StaleIdDoesNotRemoveTheListenerThatReusedItsRecord) {
  MessageBus bus;
  int calls = 0;
  ListenerId old = bus.Listen("A", nullptr, [](const Message&) {});
  bus.StopListening(old);
  // May take over the storage freed by the removal above. An id must therefore identify more than
  // a slot, or the second StopListening(old) would remove this listener and calls would stay 0.
  bus.Listen("A", nullptr, [&](const Message&) { ++calls; });
  bus.StopListening(old);
  bus.Publish("A");
  EXPECT_EQ(calls, 1);
}

// --- Re-entrancy --------------------------------------------------------------------------------

TEST(MessageBusReentrancyTest, ListenerAddedDuringDeliveryWaitsForTheNextMessage) {
  MessageBus bus;
  int lateCalls = 0;
  // Each delivery adds one more listener. The first publish adds one that is not called yet; the
  // second calls that one and adds another that waits again, so lateCalls is 1 and not 2.
  bus.Listen("A", nullptr, [&](const Message&) { bus.Listen("A", nullptr, [&](const Message&) { ++lateCalls; }); });
  bus.Publish("A");
  EXPECT_EQ(lateCalls, 0);
  bus.Publish("A");
  EXPECT_EQ(lateCalls, 1);  // the one added during the first delivery
}

TEST(MessageBusReentrancyTest, ListenerRemovedDuringDeliveryIsNotCalled) {
  MessageBus bus;
  Recorder victim;
  // Registered before the victim, so it runs first and removes an entry that the running delivery
  // has not reached yet.
  bus.Listen("A", nullptr, [&](const Message&) { bus.StopListening("A", &victim, &Recorder::OnMessage); });
  bus.Listen("A", &victim, &Recorder::OnMessage);
  bus.Publish("A");
  EXPECT_TRUE(victim.heard.empty());
  EXPECT_EQ(bus.ListenerCount("A"), 1u);
}

TEST(MessageBusReentrancyTest, ListenerMayRemoveItselfAndBeAddedAgain) {
  MessageBus bus;
  int calls = 0;
  // Declared ahead of the lambda, which captures it by reference and reads it only on delivery,
  // after the id has been assigned.
  ListenerId self;
  self = bus.Listen("A", nullptr, [&](const Message&) {
    ++calls;
    bus.StopListening(self);
  });
  bus.Publish("A");
  bus.Publish("A");
  EXPECT_EQ(calls, 1);

  struct Once {
    MessageBus* bus;
    int calls = 0;
    void On(const Message&) {
      ++calls;
      bus->StopListening("B", this, &Once::On);
      bus->Listen("B", this, &Once::On);  // re-added while its old entry is still being delivered
    }
  } once{&bus};
  bus.Listen("B", &once, &Once::On);
  bus.Publish("B");
  // The entry added again inside On() is new to the running delivery and has to wait. If it were
  // picked up at once, each call would add the next and the publish would never end.
  EXPECT_EQ(once.calls, 1);
  EXPECT_EQ(bus.ListenerCount("B"), 1u);
  bus.Publish("B");
  EXPECT_EQ(once.calls, 2);
}

TEST(MessageBusReentrancyTest, NestedPublishIsDeliveredAtOnce) {
  MessageBus bus;
  std::vector<std::string> log;
  bus.Listen("Outer", nullptr, [&](const Message&) {
    log.push_back("outer begin");
    // The nested message is delivered inside this call, so its log entry lands between "outer
    // begin" and "outer end" and does not wait for the outer delivery to finish.
    bus.Publish("Inner", nullptr, std::string("payload"));
    log.push_back("outer end");
  });
  bus.Listen("Inner", nullptr, [&](const Message& m) { log.push_back("inner " + m.data.AsString()); });
  bus.Publish("Outer");
  EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner payload", "outer end"}));
}

TEST(MessageBusReentrancyTest, RecursivePublishOfTheSameTypeWithGrowingListeners) {
  MessageBus bus;
  int depth = 0;
  int calls = 0;
  bus.Listen("R", nullptr, [&](const Message& m) {
    ++calls;
    // Adding listeners may reallocate the list while outer deliveries of the same type run.
    for (int i = 0; i < 20; ++i) bus.Listen("R", nullptr, [](const Message&) {});
    // Publishes again at depths 0, 1 and 2, which makes 4 calls in all. Each call adds 20 idle
    // listeners, so the count ends at 1 + 4 * 20 = 81.
    if (depth < 3) {
      ++depth;
      bus.Publish("R", nullptr, m.data.AsInt() + 1);
    }
  });
  bus.Publish("R", nullptr, 0);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(bus.ListenerCount("R"), 81u);
}

TEST(MessageBusReentrancyTest, RemoveAllDuringDeliveryStopsEverything) {
  MessageBus bus;
  int later = 0, other = 0, readded = 0;
  // Queued before RemoveAll runs, to show that it empties the queue of delayed messages along with
  // the listeners.
  bus.Publish("Delayed", nullptr, {}, 1.0f);
  bus.Listen("Delayed", nullptr, [&](const Message&) { ++other; });
  bus.Listen("A", nullptr, [&](const Message&) {
    bus.RemoveAll();
    // This still uses the lambda's captures after RemoveAll has dropped its entry, so the bus has
    // to keep a running callable alive until it returns.
    bus.Listen("A", nullptr, [&](const Message&) { ++readded; });
  });
  bus.Listen("A", nullptr, [&](const Message&) { ++later; });
  bus.Listen("B", nullptr, [&](const Message&) { ++other; });

  bus.Publish("A");
  EXPECT_EQ(later, 0);
  EXPECT_EQ(bus.PendingCount(), 0u);
  bus.Publish("B");
  bus.Update(2.0f);
  EXPECT_EQ(other, 0);
  // The listener added after RemoveAll missed the delivery it was born in and hears this one, so
  // readded is 1.
  bus.Publish("A");
  EXPECT_EQ(readded, 1);
  EXPECT_EQ(bus.ListenerCount("A"), 1u);
}

TEST(MessageBusReentrancyTest, StopListeningAllDuringDelivery) {
  MessageBus bus;
  int owner = 0;
  int calls = 0;
  // Removes its whole owner group from inside the first of two listeners. The second is still
  // ahead in the same delivery and must be skipped, so calls stays at 1 over both publishes.
  bus.Listen("A", &owner, [&](const Message&) {
    ++calls;
    bus.StopListeningAll(&owner);
  });
  bus.Listen("A", &owner, [&](const Message&) { ++calls; });
  bus.Publish("A");
  bus.Publish("A");
  EXPECT_EQ(calls, 1);
}

// --- Delayed delivery ---------------------------------------------------------------------------

TEST(MessageBusDelayTest, DeliveredOnceTheGameTimeHasPassed) {
  MessageBus bus;
  Recorder r;
  bus.Listen("Later", &r, &Recorder::OnMessage);
  bus.Publish("Later", nullptr, 1, 0.5f);
  EXPECT_TRUE(r.heard.empty());
  bus.Update(0.3f);
  EXPECT_TRUE(r.heard.empty());
  // The time adds up over updates: 0.3 is short of the delay of 0.5, 0.6 is past it. Once
  // delivered the message is gone, so the long update below brings nothing.
  bus.Update(0.3f);
  EXPECT_EQ(r.heard, std::vector<std::string>{"Later:1"});
  bus.Update(10.0f);
  EXPECT_EQ(r.heard.size(), 1u);
}

TEST(MessageBusDelayTest, ZeroDeltaNeverDelivers) {
  MessageBus bus;
  int calls = 0;
  bus.Listen("Later", nullptr, [&](const Message&) { ++calls; });
  bus.Publish("Later", nullptr, {}, 0.1f);
  for (int i = 0; i < 100; ++i) bus.Update(0.0f);  // paused: time scale 0
  EXPECT_EQ(calls, 0);
  bus.Update(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST(MessageBusDelayTest, NonPositiveDelayIsSynchronous) {
  MessageBus bus;
  int calls = 0;
  bus.Listen("Now", nullptr, [&](const Message&) { ++calls; });
  bus.Publish("Now", nullptr, {}, 0.0f);
  // A negative delay counts as no delay: the message arrives inside the call and nothing is left
  // pending.
  bus.Publish("Now", nullptr, {}, -1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(bus.PendingCount(), 0u);
}

TEST(MessageBusDelayTest, ListenerAddedAfterPublishStillHearsTheDelayedMessage) {
  MessageBus bus;
  Recorder r;
  // The temporary string dies at the end of this statement, long before Update, so the queued
  // message must own its text. The listener is looked up at delivery, not at publish.
  bus.Publish("Later", nullptr, std::string("a fairly long string that does not fit in SSO"), 1.0f);
  bus.Listen("Later", &r, &Recorder::OnMessage);
  // Elapsed time equal to the delay is enough; the message does not wait for the delay to be
  // exceeded.
  bus.Update(1.0f);
  EXPECT_EQ(r.heard, std::vector<std::string>{"Later:a fairly long string that does not fit in SSO"});
}

TEST(MessageBusDelayTest, DueMessagesArriveInTimeOrderAndNewOnesWait) {
  MessageBus bus;
  std::vector<int> order;
  bus.Listen("T", nullptr, [&](const Message& m) {
    order.push_back(m.data.AsInt());
    if (m.data.AsInt() == 2) bus.Publish("T", nullptr, 9, 0.01f);  // published during Update: next frame
  });
  bus.Publish("T", nullptr, 3, 0.3f);
  bus.Publish("T", nullptr, 1, 0.1f);
  bus.Publish("T", nullptr, 2, 0.2f);
  bus.Publish("T", nullptr, 4, 0.2f);
  // One update makes all four due. They are sorted by delay, 0.1, 0.2, 0.2, 0.3, and the two equal
  // ones keep their publish order, which gives 1, 2, 4, 3. The 9 published on the way waits for
  // another update although its delay is shorter than this one.
  bus.Update(1.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
  bus.Update(0.01f);
  EXPECT_EQ(order.back(), 9);
}

// --- Data ---------------------------------------------------------------------------------------

TEST(MessageDataTest, TextFormOfEveryKind) {
  struct Case {
    MessageData data;
    std::string text;
  };
  const Case cases[] = {
      {MessageData{}, ""},
      {MessageData(42), "42"},
      {MessageData(-7), "-7"},
      {MessageData(true), "true"},
      {MessageData(1.5f), "1.5"},
      {MessageData(0.25), "0.25"},
      {MessageData("Speed"), "Speed"},
      {MessageData(std::string_view("Magnet")), "Magnet"},
      {MessageData::Enum(Phase::Day, "Day"), "Day"},
      {MessageData::Enum(4, "Sunset"), "Sunset"},
      {MessageData(static_cast<GameObject*>(nullptr)), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.data.Text(), c.text);
}

TEST(MessageDataTest, CheckedAccessThrowsOnKindMismatch) {
  MessageData number(5);
  EXPECT_EQ(number.AsInt(), 5);
  // An int may be read as a float, but a float is never read as an int, and a number never turns
  // into text or bool.
  EXPECT_FLOAT_EQ(number.AsFloat(), 5.0f);
  EXPECT_THROW((void)number.AsString(), MessageDataError);
  EXPECT_THROW((void)number.AsBool(), MessageDataError);
  EXPECT_THROW((void)number.Get<Payload>(), MessageDataError);

  MessageData text("hello");
  EXPECT_EQ(text.AsString(), "hello");
  EXPECT_THROW((void)text.AsInt(), MessageDataError);
  EXPECT_THROW((void)text.AsFloat(), MessageDataError);

  MessageData fraction(2.5f);
  EXPECT_THROW((void)fraction.AsInt(), MessageDataError);  // no silent truncation

  MessageData phase = MessageData::Enum(Phase::Dawn, "Dawn");
  EXPECT_EQ(phase.AsInt(), 0);
  EXPECT_EQ(phase.EnumName(), "Dawn");
  EXPECT_THROW((void)number.EnumName(), MessageDataError);

  MessageData empty;
  EXPECT_TRUE(empty.IsEmpty());
  // Pointer reads on empty data return null and do not throw, so a listener can test for "nothing
  // sent"; a number has no such value, and AsInt throws.
  EXPECT_EQ(empty.AsObject(), nullptr);
  EXPECT_EQ(empty.Get<Payload>(), nullptr);
  EXPECT_THROW((void)empty.AsInt(), MessageDataError);
}

TEST(MessageDataTest, TypedPointerChecksItsType) {
  Payload payload;
  MessageData data = MessageData::Pointer(&payload);
  EXPECT_TRUE(data.Holds<Payload>());
  EXPECT_FALSE(data.Holds<OtherPayload>());
  EXPECT_EQ(data.Get<Payload>(), &payload);
  // Constness is not part of the type check: data made from a Payload* can be read as const
  // Payload.
  EXPECT_EQ(data.Get<const Payload>(), &payload);
  EXPECT_EQ(data.Get<Payload>()->value, 7);
  try {
    (void)data.Get<OtherPayload>();
    FAIL() << "expected a type mismatch";
  } catch (const MessageDataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("Payload"), std::string::npos) << what;
    EXPECT_NE(what.find("OtherPayload"), std::string::npos) << what;
  }
  EXPECT_THROW((void)data.AsObject(), MessageDataError);
  EXPECT_THROW((void)data.AsInt(), MessageDataError);
}

TEST(MessageDataTest, CaughtAsBadCast) {
  MessageData data(1);
  EXPECT_THROW((void)data.AsString(), std::bad_cast);
}

TEST(MessageDataTest, EqualityComparesKindAndValue) {
  EXPECT_EQ(MessageData(3), MessageData(3));
  // Equal as numbers, yet different in kind, so the two are not equal.
  EXPECT_NE(MessageData(3), MessageData(3.0f));
  EXPECT_EQ(MessageData::Enum(1, "Day"), MessageData::Enum(1, "Day"));
  EXPECT_NE(MessageData("a"), MessageData("b"));
}

TEST(MessageBusTest, DataReachesListenersIntact) {
  MessageBus bus;
  Payload payload;
  const Payload* seen = nullptr;
  bus.Listen("P", nullptr, [&](const Message& m) { seen = m.data.Get<Payload>(); });
  bus.Publish("P", nullptr, MessageData::Pointer(&payload));
  // The address itself arrives, not a copy of the payload, so whoever publishes a pointer must
  // keep the object alive until delivery.
  EXPECT_EQ(seen, &payload);
}

}  // namespace
