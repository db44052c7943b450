// A list of callbacks raised together; listeners are removed by the identity they were added with,
// and the list may change while it is being raised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

// Identity of a listener: an object and a member function, or a handle issued by Add().
struct ListenerKey {
  const void* object = nullptr;
  unsigned char method[2 * sizeof(void*)] = {};
  uint64_t handle = 0;

  bool operator==(const ListenerKey& o) const {
    return object == o.object && handle == o.handle && std::memcmp(method, o.method, sizeof(method)) == 0;
  }

  template <class T, class M>
  static ListenerKey Of(const T* obj, M member) {
    static_assert(sizeof(M) <= sizeof(method), "member pointer too large");
    ListenerKey k;
    k.object = obj;
    std::memcpy(k.method, &member, sizeof(M));
    return k;
  }
};

using ListenerHandle = uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds a member function of an object; adding the same pair twice keeps one entry.
  template <class T>
  void Add(T* obj, void (T::*member)(Args...)) {
    ListenerKey key = ListenerKey::Of(obj, member);
    if (Contains(key)) return;
    entries.push_back({key, [obj, member](Args... a) { (obj->*member)(a...); }});
  }

  // Adds a callable owned by `owner` (may be null); returns the handle that removes it.
  ListenerHandle Add(Callback fn, const void* owner = nullptr) {
    ListenerKey key;
    key.object = owner;
    key.handle = ++lastHandle;
    entries.push_back({key, std::move(fn)});
    return key.handle;
  }

  template <class T>
  void Remove(T* obj, void (T::*member)(Args...)) {
    RemoveKey(ListenerKey::Of(obj, member));
  }

  void Remove(ListenerHandle handle) {
    for (auto& e : entries)
      if (e.key.handle == handle && e.fn) Kill(e);
    MaybeCompact();
  }

  // Removes every listener added with `owner` as its object.
  void RemoveOwner(const void* owner) {
    for (auto& e : entries)
      if (e.key.object == owner && e.fn) Kill(e);
    MaybeCompact();
  }

  template <class T>
  bool Contains(T* obj, void (T::*member)(Args...)) const {
    return Contains(ListenerKey::Of(obj, member));
  }

  // Listeners added while raising are not called in this raise; removed ones are not called.
  void Invoke(Args... args) {
    size_t count = entries.size();
    ++depth;
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
      if (entries[i].fn) entries[i].fn(args...);
    }
    if (--depth == 0 && dead > 0) Compact();
  }

  void Clear() {
    if (depth > 0) {
      for (auto& e : entries)
        if (e.fn) Kill(e);
      return;
    }
    entries.clear();
    dead = 0;
  }

  size_t Count() const { return entries.size() - dead; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    ListenerKey key;
    Callback fn;
  };

  bool Contains(const ListenerKey& key) const {
    for (const auto& e : entries)
      if (e.fn && e.key == key) return true;
    return false;
  }

  void RemoveKey(const ListenerKey& key) {
    for (auto& e : entries)
      if (e.fn && e.key == key) Kill(e);
    MaybeCompact();
  }

  void Kill(Entry& e) {
    e.fn = nullptr;
    ++dead;
  }

  void MaybeCompact() {
    if (depth == 0 && dead > 0) Compact();
  }

  void Compact() {
    std::erase_if(entries, [](const Entry& e) { return !e.fn; });
    dead = 0;
  }

  std::vector<Entry> entries;
  uint64_t lastHandle = 0;
  int depth = 0;
  size_t dead = 0;
};
