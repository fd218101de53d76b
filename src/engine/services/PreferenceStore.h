#pragma once
// Key-value preference store of strings, ints and floats. Implementations: SQLite (platform) and
// in-memory (platform, for tests). A broken store throws StoreError; the game catches it at the edge.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PrefType { String, Int, Float };

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  // The stored type of a key, if present.
  virtual std::optional<PrefType> TypeOf(const std::string& key) const = 0;

  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;

  // Each write is durable when it returns (one transaction per write).
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;

  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace engine
