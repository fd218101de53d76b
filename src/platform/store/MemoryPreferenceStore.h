#pragma once
// In-memory preference store for tests and for runs that must leave nothing on disk. Behaves like
// the SQLite store (same type rules), but everything is gone when the object is.
#include <map>
#include <string>
#include <variant>

#include "engine/services/PreferenceStore.h"

namespace platform {

class MemoryPreferenceStore final : public engine::IPreferenceStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::optional<engine::PrefType> TypeOf(const std::string& key) const override;

  // A getter returns the fallback when the key is missing or holds another type.
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0.0f) const override;

  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void DeleteKey(const std::string& key) override;

  std::vector<std::string> Keys() const override;  // sorted

  // Number of writes (sets and deletes) so far; lets tests see that a change reached the store.
  long WriteCount() const { return writes_; }

 private:
  using Value = std::variant<std::string, int, float>;
  std::map<std::string, Value> values_;
  long writes_ = 0;
};

}  // namespace platform
