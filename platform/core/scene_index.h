// What a scene keeps listed for its per-frame readers (the frontend, the autopilot): the components of
// the kinds they look for that are active and enabled right now, in the order they came on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// A component class opts in with `static constexpr IndexedKind SCENE_INDEX = IndexedKind::...;`
// (its subclasses inherit the choice).
enum class IndexedKind : uint8_t { Shape, Terrain, Canvas, Camera, Light, COUNT, NONE = 0xFF };

template <class T>
constexpr IndexedKind IndexedKindOf() {
  if constexpr (requires { T::SCENE_INDEX; })
    return T::SCENE_INDEX;
  else
    return IndexedKind::NONE;
}

// A read-only list of indexed components, seen as their own type.
template <class T>
class IndexedList {
 public:
  explicit IndexedList(const std::vector<Component*>& list) : items(&list) {}
  struct Iterator {
    Component* const* at;
    T* operator*() const { return static_cast<T*>(*at); }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at != other.at; }
  };
  Iterator begin() const { return {items->data()}; }
  Iterator end() const { return {items->data() + items->size()}; }
  size_t size() const { return items->size(); }
  bool empty() const { return items->empty(); }
  T* operator[](size_t i) const { return static_cast<T*>((*items)[i]); }

 private:
  const std::vector<Component*>* items;
};

class SceneIndex {
 public:
  // Room for a long track's worth of shapes, so that spawning in play never grows a list.
  static constexpr size_t RESERVED = 512;

  SceneIndex() {
    for (auto& list : lists) list.reserve(RESERVED);
  }

  void Add(IndexedKind kind, Component* c) {
    lists[static_cast<size_t>(kind)].push_back(c);
    Touch(kind);
  }
  // Keeps the others' order: drawing breaks ties by it.
  void Remove(IndexedKind kind, Component* c) {
    auto& list = lists[static_cast<size_t>(kind)];
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i] != c) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      Touch(kind);
      return;
    }
  }
  void Clear() {
    for (auto& list : lists) list.clear();
    for (auto& count : changes) ++count;
  }
  // A component of the kind came, went, or switched on or off: what was kept of the list is stale.
  void Touch(IndexedKind kind) { ++changes[static_cast<size_t>(kind)]; }
  const std::vector<Component*>& Of(IndexedKind kind) const { return lists[static_cast<size_t>(kind)]; }
  uint64_t ChangesOf(IndexedKind kind) const { return changes[static_cast<size_t>(kind)]; }

 private:
  std::array<std::vector<Component*>, static_cast<size_t>(IndexedKind::COUNT)> lists;
  std::array<uint64_t, static_cast<size_t>(IndexedKind::COUNT)> changes{};
};
