// The payload of a bus message: one small typed value (number, text, enum, object or typed pointer)
// whose accessors check the kind and fail loudly instead of reinterpreting bytes.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

class GameObject;

// Thrown when a message's data is read as a kind it does not hold.
class MessageDataError : public std::bad_cast {
 public:
  explicit MessageDataError(std::string text) : text(std::move(text)) {}
  const char* what() const noexcept override { return text.c_str(); }

 private:
  std::string text;
};

class MessageData {
 public:
  enum class Kind { Empty, Bool, Int, Float, Double, String, Object, Pointer, Enum };

  MessageData() = default;
  MessageData(std::nullptr_t) {}
  MessageData(bool v) : value(v) {}
  MessageData(int v) : value(v) {}
  MessageData(float v) : value(v) {}
  MessageData(double v) : value(v) {}
  MessageData(std::string v) : value(std::move(v)) {}
  MessageData(std::string_view v) : value(std::string(v)) {}
  MessageData(const char* v) : value(std::string(v)) {}
  MessageData(GameObject* object) : value(object) {}
  // Any other pointer must say what it points to through Pointer(); this stops it decaying to bool.
  template <class T>
  MessageData(const T*) = delete;

  // A pointer to any object, remembered with its type so Get<T>() can check it.
  template <class T>
  static MessageData Pointer(const T* pointer) {
    MessageData d;
    d.value = PointerSlot{pointer, &typeid(std::remove_cv_t<T>)};
    return d;
  }

  // An enumeration member; `name` must have static storage (a literal or a constant table).
  static MessageData Enum(int enumValue, std::string_view name) {
    MessageData d;
    d.value = EnumSlot{enumValue, name};
    return d;
  }
  template <class E>
  requires std::is_enum_v<E>
  static MessageData Enum(E enumValue, std::string_view name) { return Enum(static_cast<int>(enumValue), name); }

  Kind kind() const { return static_cast<Kind>(value.index()); }
  bool IsEmpty() const { return kind() == Kind::Empty; }

  bool AsBool() const;
  // Int, or the value of an enumeration.
  int AsInt() const;
  // Any number: int, float or double.
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  // Empty data reads as no object.
  GameObject* AsObject() const;
  int EnumValue() const;
  std::string_view EnumName() const;

  template <class T>
  bool Holds() const {
    const auto* p = std::get_if<PointerSlot>(&value);
    return p != nullptr && *p->type == typeid(std::remove_cv_t<T>);
  }

  // The typed pointer; empty data reads as null, any other kind or type throws.
  template <class T>
  const T* Get() const {
    if (IsEmpty()) return nullptr;
    const auto* p = std::get_if<PointerSlot>(&value);
    if (p == nullptr) Fail("a pointer");
    if (*p->type != typeid(std::remove_cv_t<T>)) FailPointerType(typeid(std::remove_cv_t<T>), *p->type);
    return static_cast<const T*>(p->pointer);
  }

  // Text form of any value: enum names, decimal numbers, the string itself, "" for empty.
  std::string Text() const;

  friend bool operator==(const MessageData&, const MessageData&) = default;

 private:
  struct PointerSlot {
    const void* pointer = nullptr;
    const std::type_info* type = nullptr;
    friend bool operator==(const PointerSlot& a, const PointerSlot& b) {
      return a.pointer == b.pointer && *a.type == *b.type;
    }
  };
  struct EnumSlot {
    int value = 0;
    std::string_view name;
    friend bool operator==(const EnumSlot&, const EnumSlot&) = default;
  };

  [[noreturn]] void Fail(const char* wanted) const;
  [[noreturn]] static void FailPointerType(const std::type_info& wanted, const std::type_info& held);
  static const char* KindName(Kind k);

  // Order matches Kind.
  std::variant<std::monostate, bool, int, float, double, std::string, GameObject*, PointerSlot, EnumSlot> value;
};
