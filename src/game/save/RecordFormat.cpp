#include "game/save/RecordFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace game::record {

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

namespace {

// std::to_chars without a precision gives the shortest text that reads back to the same value.
template <class T>
std::string_view Shortest(char (&buffer)[64], T value) {
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void AppendNull(std::string& out, std::string_view record, std::string_view member, double value) {
  engine::Log::Warning(std::string(record) + ": member \"" + std::string(member) + "\" holds " +
                       std::to_string(value) + ", which JSON cannot hold; it is written as null");
  out += "null";
}

}  // namespace

void AppendDouble(std::string& out, double value, std::string_view record, std::string_view member) {
  if (!std::isfinite(value)) return AppendNull(out, record, member, value);
  char buffer[64];
  out += Shortest(buffer, value);
}

void AppendFloat(std::string& out, float value, std::string_view record, std::string_view member) {
  if (!std::isfinite(value)) return AppendNull(out, record, member, value);
  // The shortest float text is what a reader expects to see ("0.1", not "0.10000000149011612"),
  // but readers parse it as a double and narrow it; check that this lands on the same float and
  // otherwise write the exact double value of the float.
  char buffer[64];
  std::string_view text = Shortest(buffer, value);
  double parsed = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec == std::errc() && static_cast<float>(parsed) == value) {
    out += text;
    return;
  }
  out += Shortest(buffer, static_cast<double>(value));
}

void AppendString(std::string& out, std::string_view value) {
  // Member names and most texts are plain ASCII and need no escaping.
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += value;
    out += '"';
    return;
  }
  // Invalid UTF-8 would make the whole record unreadable next time; replace such bytes instead.
  out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DescribeJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "the number " + j.dump();
    default: return "an unsupported value";
  }
}

bool ReadBool(const nlohmann::json& j, bool& out, std::string& problem) {
  if (!j.is_boolean()) {
    problem = "is " + DescribeJson(j) + ", not a bool";
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool ReadInt(const nlohmann::json& j, long long min, long long max, long long& out,
             std::string& problem) {
  bool fits = false;
  long long n = 0;
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    fits = u <= static_cast<unsigned long long>(max);
    n = fits ? static_cast<long long>(u) : 0;
  } else if (j.is_number_integer()) {
    n = j.get<long long>();
    fits = n >= min && n <= max;
  } else if (j.is_number_float()) {
    // Another writer may have written a whole number as 3.0; take it, but not 3.5.
    double d = j.get<double>();
    fits = std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(min) &&
           d <= static_cast<double>(max);
    n = fits ? static_cast<long long>(d) : 0;
  }
  if (!fits) {
    problem = "is " + DescribeJson(j) + ", not an integer in " + std::to_string(min) + ".." +
              std::to_string(max);
    return false;
  }
  out = n;
  return true;
}

bool ReadDouble(const nlohmann::json& j, double& out, std::string& problem) {
  if (!j.is_number()) {
    problem = "is " + DescribeJson(j) + ", not a number";
    return false;
  }
  out = j.get<double>();
  return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, std::string& problem) {
  double d = 0;
  if (!ReadDouble(j, d, problem)) return false;
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) {
    problem = "is " + DescribeJson(j) + ", beyond the range of a float";
    return false;
  }
  out = f;
  return true;
}

bool ReadString(const nlohmann::json& j, std::string& out, std::string& problem) {
  if (!j.is_string()) {
    problem = "is " + DescribeJson(j) + ", not a string";
    return false;
  }
  out = j.get<std::string>();
  return true;
}

std::string NumberText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string NumberText(long long value) { return std::to_string(value); }

bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<nlohmann::json> ParseStored(std::string_view text, std::string* problem) {
  if (NestsDeeperThan(text, kMaxDepth)) {
    if (problem) *problem = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Every kind: a number beyond the range of a double is an out_of_range, not a parse_error.
    if (problem) *problem = std::string("it does not parse: ") + e.what();
    return std::nullopt;
  }
}

std::string LoadReport::Join(const std::vector<std::string>& entries) {
  constexpr std::size_t kShown = 8;
  std::string out;
  for (std::size_t i = 0; i < entries.size() && i < kShown; ++i) {
    if (i > 0) out += "; ";
    out += entries[i];
  }
  if (entries.size() > kShown) out += "; and " + std::to_string(entries.size() - kShown) + " more";
  return out;
}

void RecordReader::Finish() {
  if (!object_.is_object()) return;
  for (const auto& [name, value] : object_.items()) {
    if (std::find(declared_.begin(), declared_.end(), name) != declared_.end()) continue;
    report_.damage.push_back(Quote(Path(name)) + " is not a member of this record; it is dropped");
  }
}

void FieldCopier::CheckAllFound(std::string_view record) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (!found_[i])
      throw std::logic_error(std::string(record) + " declares no stored field \"" +
                             std::string(names_.begin()[i]) + "\" to restore");
  }
}

}  // namespace game::record
