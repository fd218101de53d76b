#pragma once
// Seeded mutations of a JSON text for fuzz tests: byte flips, truncations, values of the wrong
// type, huge and tiny numbers, deep nesting, invalid UTF-8, renamed, removed and unknown members.
// Header-only; the same seed gives the same sequence of texts.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

class JsonMutator {
 public:
  explicit JsonMutator(std::uint32_t seed) : rng_(seed) {}

  // One mutation of `text` (a JSON text or not), chosen at random.
  std::string Mutate(const std::string& text) {
    switch (Pick(10)) {
      case 0: return FlipBytes(text);
      case 1: return Truncate(text);
      case 2: return ReplaceValue(text, WrongTypeValue());
      case 3: return ReplaceNumberText(text);
      case 4: return Nest(text);
      case 5: return InvalidUtf8(text);
      case 6: return RenameMember(text);
      case 7: return RemoveMember(text);
      case 8: return AddMember(text);
      default: return ReplaceValue(text, ExtremeNumber());
    }
  }

  // Some bytes replaced by random ones.
  std::string FlipBytes(std::string text) {
    if (text.empty()) return text;
    const int flips = 1 + Pick(3);
    for (int i = 0; i < flips; ++i) text[Pick(text.size())] = static_cast<char>(Pick(256));
    return text;
  }

  std::string Truncate(const std::string& text) { return text.substr(0, Pick(text.size() + 1)); }

  // A number text in the JSON replaced by an extreme one, textually (so 1e309 and 1e-400 reach
  // the parser as written).
  std::string ReplaceNumberText(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool digit = (text[i] >= '0' && text[i] <= '9') || text[i] == '-';
      if (digit && (i == 0 || text[i - 1] == ':' || text[i - 1] == '[' || text[i - 1] == ','))
        starts.push_back(i);
    }
    if (starts.empty()) return text;
    const std::size_t start = starts[Pick(starts.size())];
    std::size_t end = start;
    while (end < text.size() && std::string("0123456789+-.eE").find(text[end]) != std::string::npos) ++end;
    static const char* const kTexts[] = {"1e309",  "-1e309",  "1e-400", "2147483648", "-2147483649",
                                         "9223372036854775808", "18446744073709551616", "-0",
                                         "1e308",  "4.9e-324", "3.0", "3.5", "1E2", "00", "-"};
    return text.substr(0, start) + kTexts[Pick(std::size(kTexts))] + text.substr(end);
  }

  // The whole text, or one value of it, inside many levels of arrays.
  std::string Nest(const std::string& text) {
    const std::size_t levels = Pick(4) == 0 ? 100000 : 20 + Pick(60);
    const std::string inner = Pick(2) == 0 ? text : "0";
    std::string nested = std::string(levels, '[') + inner + std::string(levels, ']');
    if (inner == text) return nested;
    return ReplaceValueText(text, nested);
  }

  // Bytes that are not UTF-8 inside a string, or anywhere.
  std::string InvalidUtf8(std::string text) {
    static const char* const kBytes[] = {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "\x80", "\xF8\x88\x80\x80\x80"};
    const std::size_t quote = text.find('"', Pick(text.size() + 1));
    const std::size_t at = quote == std::string::npos ? Pick(text.size() + 1) : quote + 1;
    text.insert(at, kBytes[Pick(std::size(kBytes))]);
    return text;
  }

  std::string RenameMember(const std::string& text) {
    return EditObjects(text, [this](nlohmann::json& object) {
      if (object.empty()) return;
      auto it = std::next(object.begin(), static_cast<long>(Pick(object.size())));
      std::string name = it.key();
      nlohmann::json value = *it;
      object.erase(it);
      if (!name.empty()) name[Pick(name.size())] = static_cast<char>('a' + Pick(26));
      name += Pick(2) ? "" : "x";
      object[name] = value;
    });
  }

  std::string RemoveMember(const std::string& text) {
    return EditObjects(text, [this](nlohmann::json& object) {
      if (object.empty()) return;
      object.erase(std::next(object.begin(), static_cast<long>(Pick(object.size()))));
    });
  }

  std::string AddMember(const std::string& text) {
    return EditObjects(text, [this](nlohmann::json& object) { object["unknown" + std::to_string(Pick(9))] = WrongTypeValue(); });
  }

  // One value somewhere in the JSON replaced by `replacement`.
  std::string ReplaceValue(const std::string& text, const nlohmann::json& replacement) {
    if (TooDeep(text)) return Truncate(text);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return FlipBytes(text);
    std::vector<nlohmann::json*> nodes;
    Collect(j, nodes);
    *nodes[Pick(nodes.size())] = replacement;
    return j.dump();
  }

  nlohmann::json WrongTypeValue() {
    switch (Pick(8)) {
      case 0: return nullptr;
      case 1: return true;
      case 2: return "text";
      case 3: return nlohmann::json::array({1, 2});
      case 4: return nlohmann::json::object({{"value", 1}});
      case 5: return 3.5;
      case 6: return -1;
      default: return nlohmann::json::array();
    }
  }

  nlohmann::json ExtremeNumber() {
    switch (Pick(10)) {
      case 0: return 2147483647;
      case 1: return -2147483648LL;
      case 2: return 1000000000;
      case 3: return -1;
      case 4: return 0;
      case 5: return 99;
      case 6: return 1e308;
      case 7: return -1e-300;
      case 8: return 4294967296LL;
      default: return 4;
    }
  }

  std::size_t Pick(std::size_t n) {
    if (n == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }

 private:
  template <class Edit>
  std::string EditObjects(const std::string& text, Edit edit) {
    if (TooDeep(text)) return Truncate(text);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return FlipBytes(text);
    std::vector<nlohmann::json*> objects;
    Collect(j, objects);
    std::erase_if(objects, [](const nlohmann::json* node) { return !node->is_object(); });
    if (objects.empty()) return text;
    edit(*objects[Pick(objects.size())]);
    return j.dump();
  }

  std::string ReplaceValueText(const std::string& text, const std::string& valueText) {
    // Replace the value of one member with a raw text (which need not be JSON itself).
    const std::size_t colon = text.find(':', Pick(text.size() + 1));
    if (colon == std::string::npos) return valueText;
    std::size_t end = colon + 1;
    int depth = 0;
    bool inString = false;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      if (inString) {
        if (c == '\\') ++end;
        else if (c == '"') inString = false;
        continue;
      }
      if (c == '"') inString = true;
      else if (c == '[' || c == '{') ++depth;
      else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) break;
    }
    return text.substr(0, colon + 1) + valueText + text.substr(std::min(end, text.size()));
  }

  // The mutator's own walks recurse; a text nested this deep is only cut or flipped.
  static bool TooDeep(const std::string& text) {
    int depth = 0, most = 0;
    for (char c : text) {
      if (c == '[' || c == '{') most = std::max(most, ++depth);
      if (c == ']' || c == '}') --depth;
    }
    return most > 200;
  }

  static void Collect(nlohmann::json& j, std::vector<nlohmann::json*>& nodes) {
    nodes.push_back(&j);
    if (j.is_structured())
      for (auto& child : j) Collect(child, nodes);
  }

  std::mt19937 rng_;
};

}  // namespace testsupport
