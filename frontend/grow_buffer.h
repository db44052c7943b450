// A list that keeps its storage from frame to frame and appends without per-element bookkeeping: the
// painter's vertices and indices, thousands a frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace frontend {

template <class T>
class GrowBuffer {
 public:
  void reserve(size_t n) {
    if (store.size() < n) store.resize(n);
  }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  void clear() { count = 0; }
  T* data() { return store.data(); }
  const T* data() const { return store.data(); }
  T* begin() { return store.data(); }
  T* end() { return store.data() + count; }
  T& operator[](size_t i) { return store[i]; }
  T& back() { return store[count - 1]; }

  // Room for `n` more at the end; returns the first of them.
  T* Extend(size_t n) {
    if (count + n > store.size()) store.resize(std::max(store.size() * 2, count + n));
    T* at = store.data() + count;
    count += n;
    return at;
  }
  // The next `n` already hold what they should (written before the last clear, within the storage).
  void Keep(size_t n) { count += n; }
  void push_back(const T& value) { *Extend(1) = value; }
  void Append(std::initializer_list<T> list) { std::copy(list.begin(), list.end(), Extend(list.size())); }

 private:
  std::vector<T> store;
  size_t count = 0;
};

}  // namespace frontend
