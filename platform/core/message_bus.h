// Publish/subscribe by message type string, with optional sender, data and a delay in game time.
// Listeners may be added and removed while a message is being delivered.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/callback_key.h"
#include "platform/core/inplace_function.h"
#include "platform/core/message_data.h"

struct Message {
  std::string_view type;  // valid while the message is being delivered
  const void* sender = nullptr;
  MessageData data;
};

struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

class MessageBus {
 public:
  using Handler = InplaceFunction<void(const Message&)>;

  MessageBus() = default;
  MessageBus(const MessageBus&) = delete;
  MessageBus& operator=(const MessageBus&) = delete;

  // delay <= 0 delivers before returning; otherwise Update() delivers it once that much game time passed.
  void Publish(std::string_view type, const void* sender = nullptr, MessageData data = {}, float delay = 0);

 private:
  struct Channel;

 public:
  // A message type looked up once, for a publisher that sends it every frame; valid as long as the bus.
  class Topic {
   public:
    Topic() = default;
    explicit operator bool() const { return channel != nullptr; }
    friend bool operator==(Topic, Topic) = default;

   private:
    friend class MessageBus;
    explicit Topic(Channel* c) : channel(c) {}
    Channel* channel = nullptr;
  };
  Topic TopicFor(std::string_view type);
  // Delivers at once, to the same listeners as Publish(type, ...) would.
  void Publish(Topic topic, const void* sender = nullptr, MessageData data = {});

  // Advances game time for delayed messages; a paused game (delta 0) delivers nothing.
  void Update(float gameDeltaTime);

  // Listens with an object's member function; the pair is its identity, so adding it twice keeps one.
  template <class T, class C>
  requires std::derived_from<T, C>
  void Listen(std::string_view type, T* object, void (C::*method)(const Message&)) {
    CallbackKey key = CallbackKey::Of(static_cast<const void*>(object), method);
    C* target = object;
    AddListener(type, key, true, Handler([target, method](const Message& m) { (target->*method)(m); }));
  }

  template <class T, class C>
  requires std::derived_from<T, C>
  void StopListening(std::string_view type, T* object, void (C::*method)(const Message&)) {
    RemoveByKey(type, CallbackKey::Of(static_cast<const void*>(object), method));
  }

  template <class T, class C>
  requires std::derived_from<T, C>
  bool IsListening(std::string_view type, T* object, void (C::*method)(const Message&)) const {
    return FindLive(type, CallbackKey::Of(static_cast<const void*>(object), method)) != nullptr;
  }

  // Listens with any callable; `owner` (may be null) lets StopListeningAll find it.
  ListenerId Listen(std::string_view type, const void* owner, Handler handler);
  void StopListening(ListenerId id);

  // Removes every listener registered with this owner, on every type.
  void StopListeningAll(const void* owner);

  // Drops every pending message and every listener; safe while a message is being delivered.
  void RemoveAll();

  std::size_t ListenerCount(std::string_view type) const;
  std::size_t PendingCount() const { return pending.size(); }

 private:
  struct Listener {
    CallbackKey key;
    bool byIdentity = false;
    bool live = false;
    uint32_t generation = 0;
    Channel* channel = nullptr;
    Handler handler;
  };

  struct Channel {
    std::string_view type;            // points at the map's key, which never moves
    std::vector<uint32_t> listeners;  // record indices, in the order they were added
    int depth = 0;                    // deliveries of this type in progress
    bool dirty = false;               // has dead listeners awaiting removal
  };

  struct Pending {
    Channel* channel = nullptr;
    const void* sender = nullptr;
    MessageData data;
    double due = 0;
    uint64_t sequence = 0;
  };

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Channel& ChannelFor(std::string_view type);
  Channel* FindChannel(std::string_view type);
  const Channel* FindChannel(std::string_view type) const;
  ListenerId AddListener(std::string_view type, const CallbackKey& key, bool byIdentity, Handler handler);
  const Listener* FindLive(std::string_view type, const CallbackKey& key) const;
  void RemoveByKey(std::string_view type, const CallbackKey& key);
  void Remove(uint32_t record);
  void Compact(Channel& channel);
  void FreeRecord(uint32_t record);
  void Deliver(Channel& channel, const Message& message);
  // Keeps liveOwners: how many live listeners each owner has.
  void CountOwner(const void* owner, int change);
  bool HasLiveListeners(const void* owner) const;

  // Nodes of an unordered_map keep their address, so channels and their keys are stable.
  std::unordered_map<std::string, Channel, StringHash, std::equal_to<>> channels;
  std::deque<Listener> records;  // a deque so a running handler never moves when others are added
  std::vector<uint32_t> freeRecords;
  // Sorted by owner: every destroyed component asks to stop its listeners, and most have none.
  std::vector<std::pair<const void*, uint32_t>> liveOwners;
  std::vector<Pending> pending;
  double now = 0;
  uint64_t nextSequence = 0;
  bool updating = false;
};
