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
//   }
//
// ReadStored is also what teaches the base how to write the derived record, so a record is
// written only after its LoadData has run (the key is unknown before that anyway).
#include <initializer_list>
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
    v.Field("IsChangeData", IsChangeData);
  }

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

 protected:
  // The load step shared by every record: reads the text stored under `self`'s key into
  // `stored`, a newly made record of the same type. Returns false on a first run: nothing is
  // stored, or the stored text is not a JSON object. Such a text would be lost by the first-run
  // write that follows, so it is first kept under a key of its own
  // ("<key>.unreadable.<UTC time>") and reported in the log.
  template <class R>
  static bool ReadStored(R& self, R& stored) {
    self.writer_ = [](SaveBase& record) { return ToJson(static_cast<R&>(record)); };
    nlohmann::json object;
    if (!self.ReadStoredObject(object)) return false;
    record::RecordReader reader(object, self.stringSave);
    stored.Visit(reader);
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

  // Parses the stored text; false when it is empty or (kept aside first) not a JSON object.
  bool ReadStoredObject(nlohmann::json& object);
  void KeepAside(const std::string& text, const std::string& reason);
  std::string UtcStamp() const;

  Writer writer_ = nullptr;
  engine::IPreferenceStore* store_ = nullptr;
  const engine::IClock* clock_ = nullptr;
};

}  // namespace game
