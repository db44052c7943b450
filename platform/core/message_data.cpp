/*
 * Implements the checked reads of a message's value. Each accessor probes the variant for the
 * kinds it accepts and otherwise ends in Fail, which throws an error naming both the held and the
 * wanted kind. Text takes the other route: it switches on the kind and describes whatever is held.
 */
#include "platform/core/message_data.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define PELKA_HAS_CXXABI 1
#endif

namespace {

// Readable type name for error texts; only used on the failure path.
std::string TypeName(const std::type_info& type) {
#ifdef PELKA_HAS_CXXABI
  int status = 0;
  // The demangler returns a buffer from malloc, so it has to be released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  if (status == 0 && name) return name.get();
#endif
  return type.name();
}

template <class T>
std::string NumberText(T v) {
  // to_chars writes no terminator, hence the string is built from the end pointer. Floating-point
  // values get the shortest text that reads back the same, so 0.1f becomes 0.1, whatever the
  // locale.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
  return std::string(buffer, result.ptr);
}

}  // namespace

const char* MessageData::KindName(Kind k) {
  switch (k) {
    case Kind::Empty: return "empty";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::String: return "string";
    case Kind::Object: return "object";
    case Kind::Pointer: return "pointer";
    case Kind::Enum: return "enum";
  }
  return "unknown";
}

// Reading an int with AsString gives "message data holds int, read as string". A typed pointer
// also names its target type. It does not return, so accessors need no value after calling it.
void MessageData::Fail(const char* wanted) const {
  std::string text = "message data holds ";
  text += KindName(kind());
  if (const auto* p = std::get_if<PointerSlot>(&value)) {
    text += " to ";
    text += TypeName(*p->type);
  }
  text += ", read as ";
  text += wanted;
  throw MessageDataError(std::move(text));
}

void MessageData::FailPointerType(const std::type_info& wanted, const std::type_info& held) {
  std::string text = "message data holds a pointer to ";
  text += TypeName(held);
  text += ", read as a pointer to ";
  text += TypeName(wanted);
  throw MessageDataError(std::move(text));
}

bool MessageData::AsBool() const {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  Fail("bool");
}

// Enumerations pass as their number, but bool, float and double are refused rather than converted.
int MessageData::AsInt() const {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const auto* e = std::get_if<EnumSlot>(&value)) return e->value;
  Fail("int");
}

// Int and float widen to double without loss. Bool and enumerations do not count as numbers here.
double MessageData::AsDouble() const {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return *f;
  if (const double* d = std::get_if<double>(&value)) return *d;
  Fail("a number");
}

// Goes through double, so a float comes back unchanged, while a large int may round: 16777217
// reads as 16777216.
float MessageData::AsFloat() const { return static_cast<float>(AsDouble()); }

// The reference points into this object, so it must not outlive it or a change of its value.
const std::string& MessageData::AsString() const {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  Fail("string");
}

GameObject* MessageData::AsObject() const {
  // Tested first because empty data holds no GameObject* slot and would otherwise end in Fail.
  if (IsEmpty()) return nullptr;
  if (GameObject* const* o = std::get_if<GameObject*>(&value)) return *o;
  Fail("object");
}

// Stricter than AsInt: a plain int throws.
int MessageData::EnumValue() const {
  if (const auto* e = std::get_if<EnumSlot>(&value)) return e->value;
  Fail("enum");
}

std::string_view MessageData::EnumName() const {
  if (const auto* e = std::get_if<EnumSlot>(&value)) return e->name;
  Fail("enum");
}

std::string MessageData::Text() const {
  switch (kind()) {
    case Kind::Empty: return {};
    case Kind::Bool: return std::get<bool>(value) ? "true" : "false";
    case Kind::Int: return NumberText(std::get<int>(value));
    case Kind::Float: return NumberText(std::get<float>(value));
    case Kind::Double: return NumberText(std::get<double>(value));
    case Kind::String: return std::get<std::string>(value);
    case Kind::Enum: return std::string(std::get<EnumSlot>(value).name);
    case Kind::Object: {
      GameObject* o = std::get<GameObject*>(value);
      // A null object gives the same empty text as empty data.
      if (o == nullptr) return {};
      char buffer[48];
      // The address form of %p depends on the platform; snprintf cuts the text at the buffer's
      // size instead of overrunning it.
      std::snprintf(buffer, sizeof(buffer), "object@%p", static_cast<const void*>(o));
      return buffer;
    }
    case Kind::Pointer: {
      const auto& p = std::get<PointerSlot>(value);
      return "pointer to " + TypeName(*p.type);
    }
  }
  return {};
}
