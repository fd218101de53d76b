#pragma once
// Key-value preference store of strings, ints and floats. Implementations: SQLite (platform) and
// in-memory (platform, for tests and simulations). A store that cannot be opened or read throws
// StoreError; the game catches it at the edge. Writes never throw: a store may hold them until
// the end of the frame (Flush), and one that cannot save says so through Status().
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

// Whether the writes a store takes reach lasting storage. NotSaving: they are kept in memory and
// written once the store accepts them again; the game tells the player meanwhile.
enum class StoreStatus { Saving, NotSaving };

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  // The stored type of a key, if present.
  virtual std::optional<PrefType> TypeOf(const std::string& key) const = 0;

  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;

  // A write is seen by every read at once; it is lasting once the Flush after it has returned,
  // or shortly after the EndFrame after it (a store without a frame-end commit makes it lasting
  // at once).
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;

  virtual std::vector<std::string> Keys() const = 0;

  // Commits every write taken so far, together, and returns once they are lasting (or the commit
  // has failed). Never throws; a commit that fails keeps the writes for the next try and shows in
  // Status().
  virtual void Flush() {}
  // The end of a frame: starts committing the frame's writes together, so a frame's changes are
  // kept whole or not at all, without making the frame wait for the disk. A store without a
  // background commit flushes.
  virtual void EndFrame() { Flush(); }
  virtual StoreStatus Status() const { return StoreStatus::Saving; }
};

}  // namespace engine
