#pragma once
// The stored record format: each record is one compact JSON object, members in declaration
// order, base fields first. A record, and every nested record it holds, declares its stored
// fields exactly once, each with the rule its stored value must keep:
//
//   template <class V>
//   void Visit(V& v) {
//     SaveBase::Visit(v);                                       // records only: base fields first
//     v.Field("soundOn", soundOn, record::Any{});
//     v.Field("currentLevel", currentLevel, record::Range{1, kMaxLevel});
//     v.Field("levels", levels, record::Each{record::Range{1, 3}});
//     v.Field("veins", veins, record::Each{record::Nested{}});  // the nested type's own rules
//   }
//
// That one list drives the writer, the reader with its checks, the restore copy and the field
// setter of the test and cheat tools. A field cannot be declared without a rule: Field takes
// three arguments, and a rule that does not suit the member's type fails to compile.
//
// Member types: bool, int, float, double, std::string, any enumeration (written as its integer
// value, never by name), BigNumber (an object of "value" and "exp"), a type with a Visit of its
// own (a nested object) and std::vector of any of these. Anything else fails to compile.
//
// Reading is tolerant, so records written by any version load: a missing member keeps the value
// the record already holds (the reader runs on a newly made record), an unknown member is
// ignored, a member of the wrong type keeps its value, and a value outside its rule becomes the
// nearest sound value, the field's default, or (for a list element) leaves the list. Everything
// the reader did not take as stored is listed in a LoadReport, so the caller can keep the
// original text before anything of it is lost.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/BigNumber.h"

namespace game {
struct OrganDataConfig;
struct TutorialDataConfig;
struct UpgradeDataConfig;
}  // namespace game

namespace game::record {

// ---- Rules ----

// Any value of the member's type is sound (flags, texts).
struct Any {};
// A nested record: its own declaration's rules apply, member by member.
struct Nested {};

// What becomes of a value outside its range.
enum class Fix {
  Nearest,  // the nearest bound (numbers); for an enumeration, as Default
  Default,  // the value the field held before the read: on a load, the new-record value
  Drop,     // inside a list element: the element leaves the list (elsewhere, as Default)
};

// The configuration assets some bounds come from. A bound whose asset is absent is not applied.
struct Assets {
  const UpgradeDataConfig* upgrades = nullptr;
  const OrganDataConfig* organs = nullptr;
  const TutorialDataConfig* tutorials = nullptr;
};
// A bound known only once the assets have loaded; nothing when its asset is absent.
using Bound = std::optional<long long> (*)(const Assets&);

// A number or an enumeration between two values, both included. `maxFrom`, when set, replaces
// `max` by a bound from the configuration (integers and enumerations only).
template <class T>
struct Range {
  T min;
  T max;
  Fix fix = Fix::Nearest;
  Bound maxFrom = nullptr;
};
template <class T>
Range(T, T) -> Range<T>;
template <class T>
Range(T, T, Fix) -> Range<T>;
template <class T>
Range(T, T, Fix, Bound) -> Range<T>;

// A list: every element keeps `element`; elements past `maxSize` leave the list.
template <class E>
struct Each {
  E element;
  std::size_t maxSize = std::numeric_limits<std::size_t>::max();
};
template <class E>
Each(E) -> Each<E>;
template <class E>
Each(E, std::size_t) -> Each<E>;
template <class E>
Each(E, int) -> Each<E>;

// A BigNumber amount: not negative, and its exponent within kMinExp..kMaxExp.
struct Amount {};

// The exponents a stored BigNumber may hold. Far beyond any amount the economy reaches (its
// suffixes end at 10^84) and far enough inside the int range that aligning two amounts cannot
// overflow.
inline constexpr int kMinExp = -1'000'000;
inline constexpr int kMaxExp = 1'000'000;

// Stored texts nested deeper than this are unreadable. The deepest record holds four levels
// (record, vein list, vein, level list); the limit keeps every recursive walk of a stored
// text (the writer of the state snapshot, a dump) far from the stack's end.
inline constexpr int kMaxDepth = 32;
// True when `text` nests arrays and objects deeper than `limit` (strings are skipped).
bool NestsDeeperThan(std::string_view text, int limit);
// Parses a stored text without throwing: nothing when it is not JSON, holds a number beyond
// the range of a double, or nests deeper than kMaxDepth.
std::optional<nlohmann::json> ParseStored(std::string_view text, std::string* problem = nullptr);

// ---- What a read did not take as stored ----

struct LoadReport {
  // One entry per member the reader did not take as stored (wrong type, out of range, unknown,
  // dropped): the stored text holds data that the next write would lose.
  std::vector<std::string> damage;
  // Members the text lacks: they keep their new-record values, and nothing of the text is lost.
  std::vector<std::string> missing;

  bool Damaged() const { return !damage.empty(); }
  // The entries joined for one log line, the first few in full.
  static std::string Join(const std::vector<std::string>& entries);
};

// ---- Text forms ----

// Doubles and floats are written in their shortest form that reads back to the same double (or
// float); a non-finite number has no JSON form and is written as null, with a warning.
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
// The shortest text of a number, for log lines.
std::string NumberText(double value);
std::string NumberText(long long value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRange : std::false_type {};
template <class T>
struct IsRange<Range<T>> : std::true_type {};

template <class T>
struct IsEach : std::false_type {};
template <class E>
struct IsEach<Each<E>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T, class V>
concept Visitable = requires(T& t, V& v) { t.Visit(v); };

// ---- Writing ----

// Appends the record's stored fields as one JSON object.
class RecordWriter {
 public:
  RecordWriter(std::string& out, std::string_view record) : out_(out), record_(record) {}

  template <class T, class Rule>
  void Field(std::string_view name, T& value, const Rule&) {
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
    } else if constexpr (Visitable<U, RecordWriter>) {
      WriteObject(value);
    } else {
      static_assert(kAlwaysFalse<U>, "a stored field has a type the record format cannot hold");
    }
  }

  std::string& out_;
  std::string_view record_;
  bool first_ = true;
};

// ---- Reading ----

// Reads the members of one JSON object into a record's fields, checking each against its rule
// (see the tolerance rules above) and noting in `report` whatever it did not take as stored.
class RecordReader {
 public:
  // `prefix` is the path of the object inside the record ("vensSaves[2]"), empty at the top.
  RecordReader(const nlohmann::json& object, LoadReport& report, const Assets& assets,
               std::string prefix = {})
      : object_(object), report_(report), assets_(assets), prefix_(std::move(prefix)) {}

  template <class T, class Rule>
  void Field(std::string_view name, T& value, const Rule& rule) {
    declared_.push_back(name);
    auto it = object_.find(name);
    if (it == object_.end()) {
      report_.missing.push_back(Quote(Path(name)));
      // A list element's new value need not be sound (a vein of no path): it is checked too.
      if constexpr (kNumeric<std::remove_cv_t<T>>) {
        const std::remove_cv_t<T> before = value;
        if (Check(value, rule, Path(name), before)) drop_ = true;
      }
      return;
    }
    const std::string path = Path(name);
    std::string problem;
    if constexpr (kNumeric<std::remove_cv_t<T>>) {
      const std::remove_cv_t<T> before = value;
      if (!Read(*it, value, rule, path, problem))
        report_.damage.push_back(Quote(path) + " " + problem + "; it keeps its new-record value");
      // Checked even when kept: a list element's new value need not be sound.
      if (Check(value, rule, path, before)) drop_ = true;
    } else if (!Read(*it, value, rule, path, problem)) {
      report_.damage.push_back(Quote(path) + " " + problem + "; it keeps its new-record value");
    }
  }

  // Notes the members of the object that the declaration does not have (call after the visit).
  void Finish();
  // A field with Fix::Drop broke its rule: the object, if it is a list element, leaves its list.
  bool DropRequested() const { return drop_; }

 private:
  static std::string Quote(const std::string& path) { return "\"" + path + "\""; }
  std::string Path(std::string_view name) const {
    return prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
  }

  template <class T>
  static constexpr bool kNumeric =
      std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_enum_v<T>;

  // Checks the rule's kind against the member's type, at compile time.
  template <class U, class Rule>
  static constexpr void CheckRuleKind() {
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, std::string>) {
      static_assert(std::is_same_v<Rule, Any>, "a flag or text takes record::Any");
    } else if constexpr (kNumeric<U>) {
      static_assert(std::is_same_v<Rule, Any> || std::is_same_v<Rule, Range<U>>,
                    "a number takes record::Any or a record::Range of its own type");
    } else if constexpr (std::is_same_v<U, BigNumber>) {
      static_assert(std::is_same_v<Rule, Amount> || std::is_same_v<Rule, Any>,
                    "a BigNumber takes record::Amount or record::Any");
    } else if constexpr (IsVector<U>::value) {
      static_assert(IsEach<Rule>::value, "a list takes record::Each");
    } else {
      static_assert(std::is_same_v<Rule, Nested>, "a nested record takes record::Nested");
    }
  }

  // Reads `j` into `value`; false (value untouched, `problem` set) when it does not fit.
  // Members of nested objects are checked, and reported, one by one.
  template <class T, class Rule>
  bool Read(const nlohmann::json& j, T& value, const Rule& rule, const std::string& path,
            std::string& problem) {
    using U = std::remove_cv_t<T>;
    CheckRuleKind<U, Rule>();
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
      RecordReader nested(j, report_, assets_, path);
      // Any exponent reads; the bounds below then bring it into the sound range.
      nested.Field("value", value.value, Any{});
      nested.Field("exp", value.exp, Range{kMinExp, kMaxExp});
      if constexpr (std::is_same_v<Rule, Amount>) {
        if (value.value < 0) {
          report_.damage.push_back(Quote(path + ".value") + " " + NumberText(value.value) +
                                   " is negative; the amount becomes 0");
          value = BigNumber::FromParts(0, 0);
        }
      }
      nested.Finish();
      return true;
    } else if constexpr (IsVector<U>::value) {
      if (!j.is_array()) {
        problem = "is " + DescribeJson(j) + ", not a list";
        return false;
      }
      U list;
      const std::size_t count = std::min<std::size_t>(j.size(), rule.maxSize);
      list.reserve(count);
      std::vector<std::string> dropped;
      for (std::size_t i = 0; i < count; ++i) {
        const std::string elementPath = path + "[" + std::to_string(i) + "]";
        std::string elementProblem;
        typename U::value_type element{};
        const std::size_t damageBefore = report_.damage.size();
        bool drop = false;
        if constexpr (Visitable<typename U::value_type, RecordReader>) {
          if (!ReadElementObject(j[i], element, elementPath, elementProblem, drop)) {
            report_.damage.resize(damageBefore);
            problem = "has element " + std::to_string(i) + " that " + elementProblem;
            return false;
          }
        } else {
          if (!Read(j[i], element, rule.element, elementPath, elementProblem)) {
            // A list one element short would silently change what it means (a vein list one
            // vein short); the whole list keeps its value instead.
            report_.damage.resize(damageBefore);
            problem = "has element " + std::to_string(i) + " that " + elementProblem;
            return false;
          }
          drop = Check(element, rule.element, elementPath, typename U::value_type{});
        }
        if (drop) {
          dropped.push_back(std::to_string(i));
          continue;
        }
        list.push_back(std::move(element));
      }
      if (!dropped.empty()) {
        std::string which;
        for (const auto& d : dropped) which += (which.empty() ? "" : ", ") + d;
        report_.damage.push_back(Quote(path) + " loses element" + (dropped.size() > 1 ? "s " : " ") +
                                 which);
      }
      if (j.size() > count) {
        report_.damage.push_back(Quote(path) + " holds " + std::to_string(j.size()) +
                                 " elements, more than " + std::to_string(rule.maxSize) +
                                 "; the rest are dropped");
      }
      value = std::move(list);
      return true;
    } else if constexpr (Visitable<U, RecordReader>) {
      if (!j.is_object()) {
        problem = "is " + DescribeJson(j) + ", not an object";
        return false;
      }
      RecordReader nested(j, report_, assets_, path);
      value.Visit(nested);
      nested.Finish();
      return true;
    } else {
      static_assert(kAlwaysFalse<U>, "a stored field has a type the record format cannot hold");
    }
  }

  // A nested record as a list element; `drop` is set when one of its Fix::Drop fields broke
  // its rule.
  template <class T>
  bool ReadElementObject(const nlohmann::json& j, T& element, const std::string& path,
                         std::string& problem, bool& drop) {
    if (!j.is_object()) {
      problem = "is " + DescribeJson(j) + ", not an object";
      return false;
    }
    RecordReader nested(j, report_, assets_, path);
    element.Visit(nested);
    nested.Finish();
    drop = nested.DropRequested();
    return true;
  }

  // Applies a scalar rule to a value just read; true when the value asks to be dropped.
  // `fallback` is the value the field held before the read.
  template <class T, class Rule>
  bool Check(T& value, const Rule& rule, const std::string& path, const T& fallback) {
    if constexpr (IsRange<Rule>::value && kNumeric<T>) {
      return CheckRange(value, rule, path, fallback);
    } else {
      return false;
    }
  }

  template <class T>
  bool CheckRange(T& value, const Range<T>& rule, const std::string& path, const T& fallback) {
    T lo = rule.min;
    T hi = rule.max;
    T nearest{};
    std::string was, range;
    if constexpr (!std::is_floating_point_v<T>) {
      if (rule.maxFrom != nullptr) {
        if (const std::optional<long long> bound = rule.maxFrom(assets_)) hi = FromLong<T>(*bound);
      }
      if (ToLong(hi) < ToLong(lo)) hi = lo;
      const long long v = ToLong(value);
      if (v >= ToLong(lo) && v <= ToLong(hi)) return false;
      nearest = v < ToLong(lo) ? lo : hi;
      was = NumberText(v);
      range = NumberText(ToLong(lo)) + ".." + NumberText(ToLong(hi));
    } else {
      if (value >= lo && value <= hi) return false;
      nearest = value < lo ? lo : hi;
      was = NumberText(static_cast<double>(value));
      range = NumberText(static_cast<double>(lo)) + ".." + NumberText(static_cast<double>(hi));
    }
    if (rule.fix == Fix::Drop) {
      report_.damage.push_back(Quote(path) + " " + was + " is outside " + range +
                               "; its list element is dropped");
      value = fallback;
      return true;
    }
    value = rule.fix == Fix::Nearest && !std::is_enum_v<T> ? nearest : fallback;
    report_.damage.push_back(Quote(path) + " " + was + " is outside " + range + "; it becomes " +
                             ValueText(value));
    return false;
  }

  template <class T>
  static long long ToLong(T v) {
    if constexpr (std::is_enum_v<T>)
      return static_cast<long long>(static_cast<std::underlying_type_t<T>>(v));
    else
      return static_cast<long long>(v);
  }
  template <class T>
  static T FromLong(long long v) {
    if constexpr (std::is_enum_v<T>) {
      using Int = std::underlying_type_t<T>;
      v = std::clamp<long long>(v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
      return static_cast<T>(static_cast<Int>(v));
    } else {
      v = std::clamp<long long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
      return static_cast<T>(v);
    }
  }
  template <class T>
  static std::string ValueText(T v) {
    if constexpr (std::is_floating_point_v<T>)
      return NumberText(static_cast<double>(v));
    else
      return NumberText(ToLong(v));
  }

  const nlohmann::json& object_;
  LoadReport& report_;
  const Assets& assets_;
  std::string prefix_;
  std::vector<std::string_view> declared_;
  bool drop_ = false;
};

// For a record's CheckStored: removes the later of two list entries with the same key (a path
// listed twice), noting each in `report`. `key` maps an entry to a comparable value.
template <class T, class Key>
void DropRepeats(std::vector<T>& list, Key key, std::string_view path, LoadReport& report) {
  std::vector<std::size_t> dropped;
  std::vector<T> kept;
  kept.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    bool repeat = false;
    for (const T& earlier : kept) repeat = repeat || key(earlier) == key(list[i]);
    if (repeat)
      dropped.push_back(i);
    else
      kept.push_back(list[i]);
  }
  if (dropped.empty()) return;
  std::string which;
  for (std::size_t i : dropped) which += (which.empty() ? "" : ", ") + std::to_string(i);
  report.damage.push_back("\"" + std::string(path) + "\" repeats an entry at " + which + "; the repeat is dropped");
  list = std::move(kept);
}

// ---- Restoring ----

// Collects the address of every declared field, in declaration order (for the restore copy).
class FieldAddresses {
 public:
  template <class T, class Rule>
  void Field(std::string_view name, T& value, const Rule&) {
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

  template <class T, class Rule>
  void Field(std::string_view name, T& value, const Rule&) {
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
