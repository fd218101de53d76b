#pragma once
// The common base of every save record. A record lives in memory for the whole run and is
// written to the preference store, under its own key, by the operation that changed it:
// IsMarkChangeData() then SaveData(). The stored form is described in RecordFormat.h; each
// record type declares its stored fields once, in a Visit template that begins with
// SaveBase::Visit(v), and loads itself in LoadData():
//
//   void SettingDataSave::LoadData() {
//     SetStringSave(kKey);
//     SettingDataSave stored;
//     if (!ReadStored(*this, stored)) {   // nothing stored yet: the first run
//       ...first-run values...; IsMarkChangeData(); SaveData(); return;
//     }
//     RestoreFields(*this, stored, {"soundOn", "vibrationOn"});
//     SaveData();                          // writes only a record the read repaired
//   }
//
// ReadStored is also what teaches the base how to write the derived record, so a record is
// written only after its LoadData has run (the key is unknown before that anyway). A stored text
// that ReadStored had to repair marks the record; the LoadData ends with SaveData() so that the
// repaired record is written at once.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/RecordFormat.h"

namespace engine {
class IClock;
class IPreferenceStore;
}  // namespace engine

namespace game {

class SaveBase {
 public:
  // Stored: true while the in-memory record differs from what was last written.
  bool IsChangeData = false;
  // Not stored: the record's key in the preference store.
  std::string stringSave;

  SaveBase() = default;
  SaveBase(const SaveBase&) = default;
  SaveBase& operator=(const SaveBase&) = default;
  virtual ~SaveBase() = default;

  virtual void SetStringSave(std::string key);
  // Records load themselves; the base has nothing to load.
  virtual void LoadData() {}
  virtual void IsMarkChangeData();
  // Writes the whole record if it is marked, clearing the mark first. Does nothing otherwise.
  virtual void SaveData();

  // The text stored under the record's key; empty when nothing is stored.
  std::string GetJsonData() const;

  template <class V>
  void Visit(V& v) {
    v.Field("IsChangeData", IsChangeData, record::Any{});
  }

  // The assets the bounds of this record's rules come from; none by default.
  virtual record::Assets RuleAssets() const { return {}; }

  // The store and clock this record uses. Unset, they are the current World's services.
  void SetStore(engine::IPreferenceStore* store, const engine::IClock* clock = nullptr);
  engine::IPreferenceStore& Store() const;

  // The stored form of a record, exactly as SaveData writes it (whatever its mark).
  template <class R>
  static std::string ToJson(R& record) {
    std::string out;
    out.reserve(128);
    out += '{';
    record::RecordWriter writer(out, record.stringSave);
    record.Visit(writer);
    out += '}';
    return out;
  }

  // What SetField did with a value.
  struct FieldSet {
    bool found = false;   // the record declares a stored field of that name
    bool exact = false;   // the value was taken as given
    std::string problem;  // otherwise: what the rule or the type made of it
  };
  // Sets one stored field of a loaded record by name, as the test and cheat tools do: the value
  // goes through the same read and the same rule as a stored text, so an out-of-range value
  // becomes the sound one and a value of the wrong type leaves the field as it was. The record
  // is then written.
  template <class R>
  static FieldSet SetField(R& record, std::string_view name, const nlohmann::json& value) {
    nlohmann::json object = nlohmann::json::object();
    object[std::string(name)] = value;
    record::LoadReport report;
    const record::Assets assets = record.RuleAssets();
    record::RecordReader reader(object, report, assets);
    record.Visit(reader);
    reader.Finish();
    FieldSet result;
    result.found = Declares(record, name);
    result.exact = result.found && !report.Damaged();
    result.problem = record::LoadReport::Join(report.damage);
    if (result.found) {
      record.IsMarkChangeData();
      record.SaveData();
    }
    return result;
  }

  // Checks a stored text against the declaration of R without loading it anywhere: what a load
  // would not take as stored, or why the text is unreadable.
  template <class R>
  static record::LoadReport CheckText(std::string_view text, const record::Assets& assets = {}) {
    record::LoadReport report;
    std::string problem;
    std::optional<nlohmann::json> object = record::ParseStored(text, &problem);
    if (!object || !object->is_object()) {
      report.damage.push_back(object ? "the text is " + record::DescribeJson(*object) + ", not an object"
                                     : problem);
      return report;
    }
    R scratch;
    record::RecordReader reader(*object, report, assets);
    scratch.Visit(reader);
    reader.Finish();
    if constexpr (requires { scratch.CheckStored(report); }) scratch.CheckStored(report);
    return report;
  }

 protected:
  // The load step shared by every record: reads the text stored under `self`'s key into
  // `stored`, a newly made record of the same type, checking every field against its rule.
  // Returns false on a first run: nothing is stored, or the stored text is unreadable (not a
  // JSON object, a number beyond a double, nested too deep). Such a text would be lost by the
  // first-run write that follows, so it is first kept under a key of its own
  // ("<key>.unreadable.<UTC time>") and reported in the log. A text that reads but not whole
  // (a member of the wrong type, out of range or unknown) is kept the same way, under
  // "<key>.damaged.<UTC time>", before the record takes what it could read.
  template <class R>
  static bool ReadStored(R& self, R& stored) {
    self.writer_ = [](SaveBase& record) { return ToJson(static_cast<R&>(record)); };
    nlohmann::json object;
    std::string text;
    if (!self.ReadStoredObject(object, text)) return false;
    record::LoadReport report;
    const record::Assets assets = self.RuleAssets();
    record::RecordReader reader(object, report, assets);
    stored.Visit(reader);
    reader.Finish();
    // Checks between fields, after each field has passed its own rule.
    if constexpr (requires { stored.CheckStored(report); }) stored.CheckStored(report);
    self.ReportLoad(text, report);
    // The repaired record is marked, so the load writes it once it has restored its fields: the
    // store then holds sound values, and the next start finds nothing to repair.
    if (report.Damaged()) self.IsMarkChangeData();
    return true;
  }

  // Copies the named stored fields from `stored` into `self` (the fields a record restores on
  // load); every other field of `self` keeps its value.
  template <class R>
  static void RestoreFields(R& self, R& stored, std::initializer_list<std::string_view> names) {
    record::FieldAddresses from;
    stored.Visit(from);
    record::FieldCopier copier(from, names);
    self.Visit(copier);
    copier.CheckAllFound(self.stringSave);
  }

 private:
  using Writer = std::string (*)(SaveBase&);

  template <class R>
  static bool Declares(R& record, std::string_view name) {
    record::FieldAddresses fields;
    record.Visit(fields);
    for (std::string_view declared : fields.names)
      if (declared == name) return true;
    return false;
  }

  // Parses the stored text; false when it is empty or (kept aside first) unreadable.
  bool ReadStoredObject(nlohmann::json& object, std::string& text);
  // Keeps a damaged text aside and logs the one line that names what was not taken.
  void ReportLoad(const std::string& text, const record::LoadReport& report);
  // Stores `text` under "<key>.<kind>.<UTC time>" and returns that key; a text already kept
  // for this record is not kept twice, its key is returned instead.
  std::string KeepText(const std::string& text, std::string_view kind);
  void KeepAside(const std::string& text, const std::string& reason);
  std::string UtcStamp() const;

  Writer writer_ = nullptr;
  engine::IPreferenceStore* store_ = nullptr;
  const engine::IClock* clock_ = nullptr;
};

}  // namespace game
