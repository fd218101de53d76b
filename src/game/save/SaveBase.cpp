/*
 * Moves a record between memory and the preference store, and keeps a copy of any stored text that
 * can't be taken whole. On load, ReadStoredObject turns the text into a JSON object and ReportLoad
 * judges what the field checks found; both pass bad text through KeepText before a later SaveData
 * can overwrite it. SaveData needs the key from SetStringSave and the writer that ReadStored
 * installs, so both must come before the first write.
 */
#include "game/save/SaveBase.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/PreferenceStore.h"

namespace game {

void SaveBase::SetStringSave(std::string key) { stringSave = std::move(key); }

void SaveBase::IsMarkChangeData() { IsChangeData = true; }

// Both pointers are borrowed, so they must outlive their use here. Passing null for either one
// brings back its fallback to the current World.
void SaveBase::SetStore(engine::IPreferenceStore* store, const engine::IClock* clock) {
  store_ = store;
  clock_ = clock;
}

// Looked up on each call and not cached, so a record without a store of its own follows whichever
// World is current.
engine::IPreferenceStore& SaveBase::Store() const {
  if (store_) return *store_;
  if (engine::World* world = engine::World::Current()) return world->services().Store();
  throw std::logic_error("save record \"" + stringSave + "\" has no preference store: no World runs");
}

std::string SaveBase::GetJsonData() const {
  if (stringSave.empty()) return {};
  return Store().GetString(stringSave, "");
}

void SaveBase::SaveData() {
  if (!IsChangeData) return;
  if (!writer_ || stringSave.empty()) {
    // Keep the mark: the change is written by the first save after the record has loaded.
    engine::Log::Error("save record \"" + stringSave +
                       "\" was saved before it loaded; nothing was written");
    return;
  }
  // IsChangeData is itself a stored field, so it is cleared before the writer runs; otherwise the
  // stored text would say the record is still unsaved.
  IsChangeData = false;
  const std::string text = writer_(*this);
  try {
    Store().SetString(stringSave, text);
  } catch (...) {
    IsChangeData = true;  // not written, so the record still differs from the store
    throw;
  }
}

// False sends the caller down its first-run path. On true, `text` holds the raw stored form as
// well, which ReportLoad needs if it has to keep a copy.
bool SaveBase::ReadStoredObject(nlohmann::json& object, std::string& text) {
  if (stringSave.empty()) return false;
  // A number under a record's key reads as no text at all; keep it like any unreadable text.
  engine::IPreferenceStore& store = Store();
  const auto type = store.TypeOf(stringSave);
  if (type == engine::PrefType::Int || type == engine::PrefType::Float) {
    // The number is kept as text: an Int 3 becomes "3", a Float 1.5 becomes "1.500000".
    const std::string number = type == engine::PrefType::Int
                                   ? std::to_string(store.GetInt(stringSave))
                                   : std::to_string(store.GetFloat(stringSave));
    KeepAside(number, "it holds the number " + number + ", not a text");
    return false;
  }
  text = GetJsonData();
  if (text.empty()) return false;
  std::string problem;
  std::optional<nlohmann::json> parsed = record::ParseStored(text, &problem);
  if (!parsed) {
    KeepAside(text, problem);
    return false;
  }
  // Valid JSON can still be an array or a bare value, which has no members to match against the
  // record's fields.
  if (!parsed->is_object()) {
    KeepAside(text, "it is " + record::DescribeJson(*parsed) + ", not an object");
    return false;
  }
  object = std::move(*parsed);
  return true;
}

void SaveBase::ReportLoad(const std::string& text, const record::LoadReport& report) {
  if (!report.Damaged()) {
    // An older version's text lacks newer members; nothing of it is lost, so nothing is kept.
    if (!report.missing.empty())
      engine::Log::Warning("save record \"" + stringSave + "\" lacks " +
                           record::LoadReport::Join(report.missing) +
                           "; they keep their new-record values");
    return;
  }
  // The copy is made before the log line is built, because the line names the key it went under.
  const std::string key = KeepText(text, "damaged");
  std::string line = "save record \"" + stringSave + "\" is damaged: " +
                     record::LoadReport::Join(report.damage);
  if (!report.missing.empty()) line += "; it lacks " + record::LoadReport::Join(report.missing);
  engine::Log::Error(line + "; the stored text is kept under \"" + key +
                     "\" and the record loads what it could read");
}

std::string SaveBase::KeepText(const std::string& text, std::string_view kind) {
  engine::IPreferenceStore& store = Store();
  // A text kept before (the repaired record was not written since) is not kept again, so a
  // damaged record does not pile up copies start after start.
  const std::string prefix = stringSave + ".";
  for (const std::string& existing : store.Keys()) {
    // Matches only at position 0. The trailing dot in the prefix leaves out the record's own key
    // and keys that merely begin with the same letters. Copies of either kind match, so the key
    // returned may carry a different kind from the one asked for.
    if (existing.rfind(prefix, 0) != 0) continue;
    if (store.TypeOf(existing) == engine::PrefType::String && store.GetString(existing) == text)
      return existing;
  }
  const std::string base = prefix + std::string(kind) + "." + UtcStamp();
  std::string key = base;
  // The stamp counts whole seconds, so two different texts kept within one second would share a
  // key. The second gets ".2", the third ".3", and no earlier copy is overwritten.
  for (int n = 2; store.HasKey(key); ++n) key = base + "." + std::to_string(n);
  store.SetString(key, text);
  return key;
}

void SaveBase::KeepAside(const std::string& text, const std::string& reason) {
  const std::string key = KeepText(text, "unreadable");
  engine::Log::Error("save record \"" + stringSave + "\" is unreadable (" + reason +
                     "); the stored text is kept under \"" + key + "\" and the record starts anew");
}

// Unlike Store(), this doesn't throw when no World runs: it falls back to the system clock.
std::string SaveBase::UtcStamp() const {
  std::chrono::system_clock::time_point now;
  if (clock_)
    now = clock_->Now();
  else if (engine::World* world = engine::World::Current())
    now = world->services().Clock().Now();
  else
    now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buffer[32];
  // The result is 16 characters for a four-digit year, well within the buffer, and stamps of that
  // length sort by time as plain text.
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace game
