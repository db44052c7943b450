// Live hosts of one kind (state machines, behaviour graphs), so a broadcast reaches every enabled host
// of an engine. Hosts add themselves when enabled and leave when disabled.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

class EngineCore;

template <class T>
class HostRegistry {
 public:
  static void Register(EngineCore& engine, T* host) {
    auto& list = Entries();
    for (const Entry& e : list)
      if (e.host == host) return;
    list.push_back({&engine, host});
  }

  static void Unregister(T* host) {
    auto& list = Entries();
    for (Entry& e : list)
      if (e.host == host) e.host = nullptr;
    Compact();
  }

  // Hosts registered while this runs are not visited; hosts leaving are skipped.
  template <class F>
  static void ForEach(const EngineCore& engine, F&& visit) {
    auto& list = Entries();
    size_t count = list.size();
    ++Depth();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
      if (list[i].host && list[i].engine == &engine) visit(*list[i].host);
    }
    --Depth();
    Compact();
  }

  static size_t Count(const EngineCore& engine) {
    size_t n = 0;
    for (const Entry& e : Entries())
      if (e.host && e.engine == &engine) ++n;
    return n;
  }

 private:
  struct Entry {
    EngineCore* engine;
    T* host;
  };

  static std::vector<Entry>& Entries() {
    static std::vector<Entry> list;
    return list;
  }

  static int& Depth() {
    static int depth = 0;
    return depth;
  }

  static void Compact() {
    if (Depth() > 0) return;
    std::erase_if(Entries(), [](const Entry& e) { return e.host == nullptr; });
  }
};
