// A move-only callable wrapper that keeps its target inside itself, so timers, tweens and bus
// listeners can hold callbacks without touching the heap.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  static constexpr std::size_t CAPACITY = Capacity;
  static constexpr std::size_t ALIGNMENT = alignof(std::max_align_t);

  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}

  template <typename F, typename D = std::decay_t<F>>
  requires(!std::is_same_v<D, InplaceFunction> && !std::is_same_v<D, std::nullptr_t> &&
           std::is_invocable_r_v<R, D&, Args...>)
      InplaceFunction(F&& f) {  // NOLINT: implicit on purpose, like std::function
    static_assert(sizeof(D) <= Capacity,
                  "callable does not fit in this InplaceFunction; capture less or raise the capacity");
    static_assert(alignof(D) <= ALIGNMENT, "callable is over-aligned for InplaceFunction");
    static_assert(std::is_nothrow_move_constructible_v<D>, "callable must be nothrow move constructible");
    D target(std::forward<F>(f));
    // A null function pointer makes an empty function rather than one that crashes when called.
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
      if (target == nullptr) return;
    }
    ::new (static_cast<void*>(storage)) D(std::move(target));
    ops = &OPS_FOR<D>;
  }

  InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }

  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }

  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  template <typename F>
  requires std::is_constructible_v<InplaceFunction, F&&> InplaceFunction& operator=(F&& f) {
    InplaceFunction tmp(std::forward<F>(f));
    *this = std::move(tmp);
    return *this;
  }

  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;

  ~InplaceFunction() { Reset(); }

  // Calling an empty function is a programming error; it throws like std::function does.
  R operator()(Args... args) const {
    if (ops == nullptr) throw std::bad_function_call();
    return ops->invoke(storage, std::forward<Args>(args)...);
  }

  explicit operator bool() const noexcept { return ops != nullptr; }
  friend bool operator==(const InplaceFunction& f, std::nullptr_t) noexcept { return f.ops == nullptr; }

  void Reset() noexcept {
    if (ops == nullptr) return;
    ops->destroy(storage);
    ops = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void* self, Args&&... args);
    void (*relocate)(void* from, void* to) noexcept;
    void (*destroy)(void* self) noexcept;
  };

  template <typename D>
  static R Invoke(void* self, Args&&... args) {
    return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...);
  }
  template <typename D>
  static void Relocate(void* from, void* to) noexcept {
    D* src = static_cast<D*>(from);
    ::new (to) D(std::move(*src));
    src->~D();
  }
  template <typename D>
  static void Destroy(void* self) noexcept {
    static_cast<D*>(self)->~D();
  }
  template <typename D>
  static constexpr Ops OPS_FOR{&Invoke<D>, &Relocate<D>, &Destroy<D>};

  void TakeFrom(InplaceFunction& other) noexcept {
    if (other.ops == nullptr) return;
    other.ops->relocate(other.storage, storage);
    ops = other.ops;
    other.ops = nullptr;
  }

  // Mutable like std::function's target: a const wrapper may still call a stateful lambda.
  alignas(ALIGNMENT) mutable std::byte storage[Capacity];
  const Ops* ops = nullptr;
};
