/*
 * Routes messages to listeners through three linked stores: channels hold record indices, records
 * hold the handlers, and freeRecords lists slots for reuse. An immediate publish goes straight to
 * Deliver, while a delayed one sits in pending until Update has moved the clock far enough.
 * Removal during a delivery only marks the record dead, and the outermost delivery on that channel
 * then compacts it, so a running handler is not destroyed under itself.
 */
#include "platform/core/message_bus.h"

#include <algorithm>

namespace {

constexpr uint64_t INDEX_BITS = 32;

// The generation fills the high 32 bits and the record index plus one the low bits, so zero stays
// free to mean no listener. Record 4 in generation 2 gives (2 << 32) | 5 = 8589934597.
ListenerId MakeId(uint32_t record, uint32_t generation) {
  return ListenerId{(static_cast<uint64_t>(generation) << INDEX_BITS) | (static_cast<uint64_t>(record) + 1)};
}

// Runs the given step when leaving scope, also when a handler throws.
template <class F>
struct ScopeExit {
  F step;
  ~ScopeExit() { step(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;

}  // namespace

MessageBus::Channel* MessageBus::FindChannel(std::string_view type) {
  auto it = channels.find(type);
  return it == channels.end() ? nullptr : &it->second;
}

const MessageBus::Channel* MessageBus::FindChannel(std::string_view type) const {
  auto it = channels.find(type);
  return it == channels.end() ? nullptr : &it->second;
}

MessageBus::Channel& MessageBus::ChannelFor(std::string_view type) {
  if (Channel* existing = FindChannel(type)) return *existing;
  auto [it, inserted] = channels.try_emplace(std::string(type));
  // The view must point at the stored key, not at the argument, whose text may be gone after the
  // call.
  it->second.type = it->first;
  return it->second;
}

void MessageBus::Publish(std::string_view type, const void* sender, MessageData data, float delay) {
  if (delay > 0) {
    // The channel is created even without listeners, because the pending entry keeps a pointer to
    // it and listeners may join before it is due.
    Channel& channel = ChannelFor(type);
    pending.push_back(Pending{&channel, sender, std::move(data), now + delay, nextSequence++});
    return;
  }
  Channel* channel = FindChannel(type);
  if (channel == nullptr) return;
  Deliver(*channel, Message{channel->type, sender, std::move(data)});
}

MessageBus::Topic MessageBus::TopicFor(std::string_view type) { return Topic(&ChannelFor(type)); }

void MessageBus::Publish(Topic topic, const void* sender, MessageData data) {
  if (!topic) return;
  Channel& channel = *topic.channel;
  if (channel.listeners.empty()) return;
  Deliver(channel, Message{channel.type, sender, std::move(data)});
}

void MessageBus::Update(float gameDeltaTime) {
  // Written as a negation so that NaN is rejected too. A handler that calls Update again returns
  // here, leaving the clock and the queue to the outer call.
  if (!(gameDeltaTime > 0) || updating) return;
  updating = true;
  ScopeExit done{[this] { updating = false; }};
  now += gameDeltaTime;
  // Earliest first; messages published by handlers are due later than now, so they wait.
  while (!pending.empty()) {
    // Each pass rescans the whole queue, since a handler may have changed it. With now at 2.0 and
    // entries due 1.5 (sequence 4), 1.5 (sequence 2) and 3.0, sequence 2 goes first, then 4, and
    // the last one stays.
    auto next = pending.end();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->due > now) continue;
      if (next == pending.end() || it->due < next->due || (it->due == next->due && it->sequence < next->sequence))
        next = it;
    }
    if (next == pending.end()) break;
    // Taken out before delivery, because a handler may publish with a delay or call RemoveAll, and
    // either can invalidate the iterator.
    Pending message = std::move(*next);
    pending.erase(next);
    Deliver(*message.channel, Message{message.channel->type, message.sender, std::move(message.data)});
  }
}

void MessageBus::Deliver(Channel& channel, const Message& message) {
  // Depth counts nested deliveries on this channel. If a handler publishes the same type, depth
  // goes 1, 2, 1, 0 and compaction waits for the 0, so the outer loop's positions and count stay
  // valid.
  ++channel.depth;
  ScopeExit leave{[this, &channel] {
    if (--channel.depth == 0 && channel.dirty) Compact(channel);
  }};
  // Listeners added while delivering sit beyond `count` and wait for the next message.
  const std::size_t count = channel.listeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The index is read from the vector on each step because an added listener may reallocate it;
    // the record itself stays put in the deque.
    Listener& listener = records[channel.listeners[i]];
    if (!listener.live) continue;
    listener.handler(message);
  }
}

ListenerId MessageBus::AddListener(std::string_view type, const CallbackKey& key, bool byIdentity, Handler handler) {
  Channel& channel = ChannelFor(type);
  // A repeated registration returns the existing id and drops the new handler. Dead records are
  // passed over, so removing and adding again during a delivery yields a fresh listener.
  if (byIdentity) {
    for (uint32_t index : channel.listeners) {
      const Listener& l = records[index];
      if (l.live && l.byIdentity && l.key == key) return MakeId(index, l.generation);
    }
  }
  uint32_t index;
  // A dead record still listed in a channel is not in freeRecords yet, so a reused slot cannot
  // appear in two places.
  if (!freeRecords.empty()) {
    index = freeRecords.back();
    freeRecords.pop_back();
  } else {
    index = static_cast<uint32_t>(records.size());
    records.emplace_back();
  }
  Listener& l = records[index];
  l.key = key;
  l.byIdentity = byIdentity;
  l.live = true;
  // Ids handed out for the slot's earlier use stop matching from here on.
  ++l.generation;
  l.channel = &channel;
  l.handler = std::move(handler);
  channel.listeners.push_back(index);
  CountOwner(key.owner, 1);
  return MakeId(index, l.generation);
}

ListenerId MessageBus::Listen(std::string_view type, const void* owner, Handler handler) {
  // The key carries just the owner here. Without identity, a second call with the same arguments
  // adds a second listener, which is removed by its id or through its owner.
  return AddListener(type, CallbackKey::Of(owner, 0), false, std::move(handler));
}

const MessageBus::Listener* MessageBus::FindLive(std::string_view type, const CallbackKey& key) const {
  const Channel* channel = FindChannel(type);
  if (channel == nullptr) return nullptr;
  for (uint32_t index : channel->listeners) {
    const Listener& l = records[index];
    if (l.live && l.byIdentity && l.key == key) return &l;
  }
  return nullptr;
}

void MessageBus::RemoveByKey(std::string_view type, const CallbackKey& key) {
  Channel* channel = FindChannel(type);
  if (channel == nullptr) return;
  for (uint32_t index : channel->listeners) {
    const Listener& l = records[index];
    if (l.live && l.byIdentity && l.key == key) {
      Remove(index);
      return;
    }
  }
}

void MessageBus::StopListening(ListenerId id) {
  if (!id) return;
  uint64_t low = id.value & ((uint64_t{1} << INDEX_BITS) - 1);
  uint32_t generation = static_cast<uint32_t>(id.value >> INDEX_BITS);
  // A zero low half would wrap around in the subtraction below, and a value past the end names no
  // record.
  if (low == 0 || low > records.size()) return;
  uint32_t index = static_cast<uint32_t>(low - 1);
  const Listener& l = records[index];
  if (!l.live || l.generation != generation) return;
  Remove(index);
}

void MessageBus::CountOwner(const void* owner, int change) {
  // std::less gives a total order even for unrelated pointers, which the built-in < does not
  // promise.
  auto at = std::lower_bound(liveOwners.begin(), liveOwners.end(), owner,
                             [](const auto& entry, const void* o) { return std::less<>{}(entry.first, o); });
  bool listed = at != liveOwners.end() && at->first == owner;
  if (change > 0) {
    if (listed)
      ++at->second;
    else
      liveOwners.insert(at, {owner, 1u});
    return;
  }
  if (!listed) return;
  // Entries vanish at zero, so HasLiveListeners can treat being listed as having at least one live
  // listener.
  if (--at->second == 0) liveOwners.erase(at);
}

bool MessageBus::HasLiveListeners(const void* owner) const {
  auto at = std::lower_bound(liveOwners.begin(), liveOwners.end(), owner,
                             [](const auto& entry, const void* o) { return std::less<>{}(entry.first, o); });
  return at != liveOwners.end() && at->first == owner;
}

void MessageBus::StopListeningAll(const void* owner) {
  if (!HasLiveListeners(owner)) return;
  for (auto& [type, channel] : channels) {
    for (std::size_t i = 0; i < channel.listeners.size();) {
      uint32_t index = channel.listeners[i];
      const Listener& l = records[index];
      bool match = l.live && l.key.owner == owner;
      // Removing outside a delivery erases the entry, so only step on when it stayed.
      std::size_t before = channel.listeners.size();
      if (match) Remove(index);
      if (channel.listeners.size() == before) ++i;
    }
  }
}

// Outside a delivery the index leaves the channel before the slot is released. During one the
// index stays, because erasing it would shift later listeners under the loop in Deliver.
void MessageBus::Remove(uint32_t record) {
  Listener& l = records[record];
  if (l.live) CountOwner(l.key.owner, -1);
  l.live = false;
  Channel& channel = *l.channel;
  if (channel.depth > 0) {
    // Its handler may be running right now; drop it once the delivery ends.
    channel.dirty = true;
    return;
  }
  auto it = std::find(channel.listeners.begin(), channel.listeners.end(), record);
  if (it != channel.listeners.end()) channel.listeners.erase(it);
  FreeRecord(record);
}

void MessageBus::Compact(Channel& channel) {
  channel.dirty = false;
  auto dead = [this](uint32_t index) { return !records[index].live; };
  // Slots are released before the indices are erased, while the list still names them; FreeRecord
  // leaves live false, so the second pass finds the same dead entries.
  for (uint32_t index : channel.listeners) {
    if (dead(index)) FreeRecord(index);
  }
  std::erase_if(channel.listeners, dead);
}

void MessageBus::FreeRecord(uint32_t record) {
  Listener& l = records[record];
  l.live = false;
  l.channel = nullptr;
  // Destroys the stored callable now instead of keeping its captures until the slot is reused.
  l.handler.Reset();
  freeRecords.push_back(record);
}

// Channels themselves are kept, so existing Topics stay valid. A channel in the middle of a
// delivery has its listeners marked dead, which makes the loop skip the rest, and frees them when
// that delivery ends.
void MessageBus::RemoveAll() {
  pending.clear();
  liveOwners.clear();
  for (auto& [type, channel] : channels) {
    for (uint32_t index : channel.listeners) records[index].live = false;
    if (channel.depth > 0) {
      channel.dirty = true;
      continue;
    }
    for (uint32_t index : channel.listeners) FreeRecord(index);
    channel.listeners.clear();
  }
}

std::size_t MessageBus::ListenerCount(std::string_view type) const {
  const Channel* channel = FindChannel(type);
  if (channel == nullptr) return 0;
  // Dead entries can linger during a delivery, so the list's size may be too high.
  return static_cast<std::size_t>(std::count_if(channel->listeners.begin(), channel->listeners.end(),
                                                [this](uint32_t index) { return records[index].live; }));
}
