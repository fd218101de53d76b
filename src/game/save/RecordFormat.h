#pragma once
// The stored record format: each record is one compact JSON object, members in declaration
// order, base fields first. A record, and every nested record it holds, declares its stored
// fields exactly once:
//
//   template <class V>
//   void Visit(V& v) {
//     SaveBase::Visit(v);            // records only: the base fields come first
//     v.Field("soundOn", soundOn);
//     v.Field("levels", levels);     // lists, nested records and lists of them alike
//   }
//
// That one list drives the writer, the reader and the restore copy below. Member types:
// bool, int, float, double, std::string, any enumeration (written as its integer value, never
// by name), BigNumber (an object of "value" and "exp"), a type with a Visit of its own (a
// nested object) and std::vector of any of these. Anything else fails to compile.
//
// Reading is tolerant, so records written by any version load: a missing member keeps the
// value the record already holds (the reader runs on a newly made record), an unknown member
// is ignored, and a member of the wrong type keeps its value and writes a warning that names
// the record and the member. A list with one bad element keeps its value as a whole, so a
// list is never silently shortened.
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/BigNumber.h"

namespace game::record {

// Text forms. Doubles and floats are written in their shortest form that reads back to the same
// double (or float); a non-finite number has no JSON form and is written as null, with a warning.
void AppendBool(std::string& out, bool value);
void AppendInt(std::string& out, long long value);
// `record` and `member` name the field in the warning.
void AppendDouble(std::string& out, double value, std::string_view record, std::string_view member);
void AppendFloat(std::string& out, float value, std::string_view record, std::string_view member);
void AppendString(std::string& out, std::string_view value);

// The scalar reads. Each returns false, leaving `out` unchanged and describing the value in
// `problem`, when the JSON value does not fit the field.
bool ReadBool(const nlohmann::json& j, bool& out, std::string& problem);
bool ReadInt(const nlohmann::json& j, long long min, long long max, long long& out,
             std::string& problem);
bool ReadDouble(const nlohmann::json& j, double& out, std::string& problem);
bool ReadFloat(const nlohmann::json& j, float& out, std::string& problem);
bool ReadString(const nlohmann::json& j, std::string& out, std::string& problem);
// "an object", "a string", ...: how a JSON value is named in log lines.
std::string DescribeJson(const nlohmann::json& j);

void WarnWrongType(std::string_view record, const std::string& member, const std::string& problem);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Appends the record's stored fields as one JSON object.
class RecordWriter {
 public:
  RecordWriter(std::string& out, std::string_view record) : out_(out), record_(record) {}

  template <class T>
  void Field(std::string_view name, T& value) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendString(out_, name);
    out_ += ':';
    Write(value, name);
  }

  template <class T>
  void WriteObject(T& object) {
    out_ += '{';
    RecordWriter nested(out_, record_);
    object.Visit(nested);
    out_ += '}';
  }

 private:
  template <class T>
  void Write(T& value, std::string_view name) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      AppendBool(out_, value);
    } else if constexpr (std::is_enum_v<U>) {
      AppendInt(out_, static_cast<long long>(static_cast<std::underlying_type_t<U>>(value)));
    } else if constexpr (std::is_same_v<U, int>) {
      AppendInt(out_, value);
    } else if constexpr (std::is_same_v<U, float>) {
      AppendFloat(out_, value, record_, name);
    } else if constexpr (std::is_same_v<U, double>) {
      AppendDouble(out_, value, record_, name);
    } else if constexpr (std::is_same_v<U, std::string>) {
      AppendString(out_, value);
    } else if constexpr (std::is_same_v<U, BigNumber>) {
      out_ += "{\"value\":";
      AppendDouble(out_, value.value, record_, name);
      out_ += ",\"exp\":";
      AppendInt(out_, value.exp);
      out_ += '}';
    } else if constexpr (IsVector<U>::value) {
      static_assert(!std::is_same_v<typename U::value_type, bool>, "use std::vector<int> for flags");
      out_ += '[';
      bool first = true;
      for (auto& element : value) {
        if (!first) out_ += ',';
        first = false;
        Write(element, name);
      }
      out_ += ']';
    } else if constexpr (requires(U& u, RecordWriter& w) { u.Visit(w); }) {
      WriteObject(value);
    } else {
      static_assert(kAlwaysFalse<U>, "a stored field has a type the record format cannot hold");
    }
  }

  std::string& out_;
  std::string_view record_;
  bool first_ = true;
};

// Reads the members of one JSON object into a record's fields (see the tolerance rules above).
class RecordReader {
 public:
  // `prefix` is the path of the object inside the record ("vensSaves[2]"), empty at the top.
  RecordReader(const nlohmann::json& object, std::string_view record, std::string prefix = {})
      : object_(object), record_(record), prefix_(std::move(prefix)) {}

  template <class T>
  void Field(std::string_view name, T& value) {
    auto it = object_.find(name);
    if (it == object_.end()) return;
    std::string problem;
    if (!Read(*it, value, Path(name), problem)) WarnWrongType(record_, Path(name), problem);
  }

 private:
  std::string Path(std::string_view name) const {
    return prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
  }

  // Reads `j` into `value`; false (value untouched, `problem` set) when it does not fit.
  // Members of nested objects are checked, and warned about, one by one.
  template <class T>
  bool Read(const nlohmann::json& j, T& value, const std::string& path, std::string& problem) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      return ReadBool(j, value, problem);
    } else if constexpr (std::is_enum_v<U>) {
      using Int = std::underlying_type_t<U>;
      long long n = 0;
      if (!ReadInt(j, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), n, problem))
        return false;
      value = static_cast<U>(static_cast<Int>(n));
      return true;
    } else if constexpr (std::is_same_v<U, int>) {
      long long n = 0;
      if (!ReadInt(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n, problem))
        return false;
      value = static_cast<int>(n);
      return true;
    } else if constexpr (std::is_same_v<U, float>) {
      return ReadFloat(j, value, problem);
    } else if constexpr (std::is_same_v<U, double>) {
      return ReadDouble(j, value, problem);
    } else if constexpr (std::is_same_v<U, std::string>) {
      return ReadString(j, value, problem);
    } else if constexpr (std::is_same_v<U, BigNumber>) {
      if (!j.is_object()) {
        problem = "is " + DescribeJson(j) + ", not an object of \"value\" and \"exp\"";
        return false;
      }
      RecordReader nested(j, record_, path);
      nested.Field("value", value.value);
      nested.Field("exp", value.exp);
      return true;
    } else if constexpr (IsVector<U>::value) {
      if (!j.is_array()) {
        problem = "is " + DescribeJson(j) + ", not a list";
        return false;
      }
      U list;
      list.reserve(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        std::string elementPath = path + "[" + std::to_string(i) + "]";
        std::string elementProblem;
        typename U::value_type element{};
        if (!Read(j[i], element, elementPath, elementProblem)) {
          problem = "has element " + std::to_string(i) + " that " + elementProblem;
          return false;
        }
        list.push_back(std::move(element));
      }
      value = std::move(list);
      return true;
    } else if constexpr (requires(U& u, RecordReader& r) { u.Visit(r); }) {
      if (!j.is_object()) {
        problem = "is " + DescribeJson(j) + ", not an object";
        return false;
      }
      RecordReader nested(j, record_, path);
      value.Visit(nested);
      return true;
    } else {
      static_assert(kAlwaysFalse<U>, "a stored field has a type the record format cannot hold");
    }
  }

  const nlohmann::json& object_;
  std::string_view record_;
  std::string prefix_;
};

// Collects the address of every declared field, in declaration order (for the restore copy).
class FieldAddresses {
 public:
  template <class T>
  void Field(std::string_view name, T& value) {
    names.push_back(name);
    addresses.push_back(&value);
  }
  std::vector<std::string_view> names;
  std::vector<const void*> addresses;
};

// Copies the named fields from `from` into `to`, two records of the same type, walking the one
// declaration; a name that is not declared is a programming error and throws std::logic_error.
class FieldCopier {
 public:
  FieldCopier(const FieldAddresses& from, std::initializer_list<std::string_view> names)
      : from_(from), names_(names), found_(names.size(), false) {}

  template <class T>
  void Field(std::string_view name, T& value) {
    const std::size_t index = next_++;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_.begin()[i] != name) continue;
      value = *static_cast<const T*>(from_.addresses[index]);
      found_[i] = true;
    }
  }

  // Throws when a requested name was not among the declared fields.
  void CheckAllFound(std::string_view record) const;

 private:
  const FieldAddresses& from_;
  std::initializer_list<std::string_view> names_;
  std::vector<bool> found_;
  std::size_t next_ = 0;
};

}  // namespace game::record
