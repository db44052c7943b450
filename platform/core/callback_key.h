// Identity of a callback (an object plus a member function, or an owner plus a number), so that
// services can find, replace and cancel what was registered without comparing callables.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

struct CallbackKey {
  const void* owner = nullptr;
  // Raw bytes of a member function pointer; two words covers the common ABIs.
  unsigned char method[2 * sizeof(void*)] = {};
  int id = 0;

  friend bool operator==(const CallbackKey& a, const CallbackKey& b) {
    return a.owner == b.owner && a.id == b.id && std::memcmp(a.method, b.method, sizeof(method)) == 0;
  }

  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  static CallbackKey Of(const T* object, M member) {
    static_assert(sizeof(M) <= sizeof(CallbackKey::method), "member function pointer too large for CallbackKey");
    CallbackKey key;
    key.owner = object;
    std::memcpy(key.method, &member, sizeof(M));
    return key;
  }

  static CallbackKey Of(const void* owner, int id) {
    CallbackKey key;
    key.owner = owner;
    key.id = id;
    return key;
  }
};
