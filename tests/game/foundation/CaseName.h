#pragma once
// Names for table-driven test cases.
#include <cctype>
#include <cstddef>
#include <string>

namespace game::test {

// A readable test name from a case label: "vein past max" -> vein_past_max_4.
inline std::string CaseName(const std::string& label, std::size_t index) {
  std::string name;
  for (char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + std::to_string(index);
}

}  // namespace game::test
