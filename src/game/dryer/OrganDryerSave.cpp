#include "game/dryer/OrganDryerSave.h"

#include <algorithm>
#include <string>

#include "game/analytics/ProgressTracking.h"
#include "game/foundation/EventManager.h"
#include "game/save/ProfileManager.h"

namespace game {

const OrganDataConfig& OrganDryerSave::Config() const {
  return config_ != nullptr ? *config_ : ProfileManager::Instance().dataConfig.organDataConfig;
}

void OrganDryerSave::MarkAndSave() {
  IsMarkChangeData();
  SaveData();
}

void OrganDryerSave::LoadData() {
  SetStringSave(kKey);
  OrganDryerSave stored;
  stored.config_ = config_;  // its checks look organs up where this record does
  if (!ReadStored(*this, stored)) {
    unlockedDryers.clear();
    organToDries.clear();
    dryedOrgan.clear();
    CalculatePieceRemain();
    MarkAndSave();
    return;
  }
  // The arrival of a new organ is not carried over a restart.
  RestoreFields(*this, stored,
                {"unlockedDryers", "organToDries", "dryedOrgan", "pieceDrying", "pieceDried"});
  // A stored count is only a cache of the queue: the queue is the truth after a restart.
  CalculatePieceRemain();
  SaveData();  // a repaired record (see ReadStored) is written at once
}

record::Assets OrganDryerSave::RuleAssets() const {
  record::Assets assets;
  assets.organs = &Config();
  return assets;
}

void OrganDryerSave::CheckStored(record::LoadReport& report) {
  record::DropRepeats(unlockedDryers, [](const UnlockedDryer& d) { return d.id; }, "unlockedDryers", report);
  record::DropRepeats(organToDries, [](const OrganToDry& o) { return o.bodyPathType; }, "organToDries", report);
  record::DropRepeats(dryedOrgan, [](BodyPathType t) { return t; }, "dryedOrgan", report);
  // A queued organ the dryer cannot cut (none configured, or configured with no pieces) would
  // never leave the queue; one already dried is not dried again; and no organ holds more pieces
  // than it is cut into.
  const OrganDataConfig& config = Config();
  for (auto it = organToDries.begin(); it != organToDries.end();) {
    const OrganInfo* info = config.GetOrganInfo(it->bodyPathType);
    const int type = static_cast<int>(it->bodyPathType);
    if (info == nullptr || info->pieceAmount <= 0) {
      report.damage.push_back("\"organToDries\" queues organ " + std::to_string(type) +
                              ", which the dryer does not cut; the entry is dropped");
      it = organToDries.erase(it);
      continue;
    }
    if (CheckIsDryed(it->bodyPathType)) {
      report.damage.push_back("\"organToDries\" queues organ " + std::to_string(type) +
                              ", which is dried already; the entry is dropped");
      it = organToDries.erase(it);
      continue;
    }
    if (it->pieceAmount > info->pieceAmount) {
      report.damage.push_back("\"organToDries\" holds " + std::to_string(it->pieceAmount) + " pieces of organ " +
                              std::to_string(type) + ", which is cut into " + std::to_string(info->pieceAmount) +
                              "; it becomes " + std::to_string(info->pieceAmount));
      it->pieceAmount = info->pieceAmount;
    }
    ++it;
  }
  // The piece sequence walks the queue: more pieces on dryers than the queue holds, or more
  // dried than on dryers, would drive the counts below 0 as pieces are collected.
  long long queued = 0;
  for (const OrganToDry& entry : organToDries) queued += entry.pieceAmount;
  const auto bound = [&report](int& count, long long most, const char* name, const char* what) {
    if (count <= most) return;
    report.damage.push_back(std::string("\"") + name + "\" " + std::to_string(count) + " is more than " +
                            what + " (" + std::to_string(most) + "); it becomes " + std::to_string(most));
    count = static_cast<int>(most);
  };
  bound(pieceDrying, queued, "pieceDrying", "the queued pieces");
  bound(pieceDried, pieceDrying, "pieceDried", "the pieces on dryers");
}

void OrganDryerSave::SetNewData() {
  unlockedDryers.clear();
  organToDries.clear();
  dryedOrgan.clear();
  pieceRemain = 0;
  pieceDrying = 0;
  pieceDried = 0;
  newOrgan = BodyPathType::None;
  hasNewOrgan = false;
  MarkAndSave();
}

void OrganDryerSave::CalculatePieceRemain() {
  int sum = 0;
  for (const OrganToDry& entry : organToDries) sum += entry.pieceAmount;
  pieceRemain = sum;
}

void OrganDryerSave::AddOrganToDry(BodyPathType bodyPathType) {
  if (const OrganInfo* info = Config().GetOrganInfo(bodyPathType)) {
    OrganToDry entry{bodyPathType, info->pieceAmount};
    if (entry.pieceAmount <= 0)
      dryedOrgan.push_back(bodyPathType);
    else
      organToDries.push_back(entry);
  }
  newOrgan = bodyPathType;
  hasNewOrgan = true;
  CalculatePieceRemain();
  MarkAndSave();
}

bool OrganDryerSave::CheckIsDrying(BodyPathType bodyPathType) const {
  return std::any_of(organToDries.begin(), organToDries.end(),
                     [&](const OrganToDry& e) { return e.bodyPathType == bodyPathType; });
}

bool OrganDryerSave::CheckIsDryed(BodyPathType bodyPathType) const {
  return std::find(dryedOrgan.begin(), dryedOrgan.end(), bodyPathType) != dryedOrgan.end();
}

int OrganDryerSave::GetOrganPieceRemain(BodyPathType bodyPathType) const {
  for (const OrganToDry& entry : organToDries) {
    if (entry.bodyPathType != bodyPathType) continue;
    const OrganInfo* info = Config().GetOrganInfo(bodyPathType);
    const int configured = info != nullptr ? info->pieceAmount : entry.pieceAmount;
    return configured - entry.pieceAmount;
  }
  return 0;
}

OrganDryerSave::PieceAt OrganDryerSave::FindPiece(int position) const {
  if (position < 0) return {};
  int p = position;
  for (const OrganToDry& entry : organToDries) {
    if (p < entry.pieceAmount) return {&entry, p};
    p -= entry.pieceAmount;
  }
  return {};
}

const OrganCut* OrganDryerSave::MeshOf(const PieceAt& piece) const {
  if (piece.entry == nullptr) return nullptr;
  // Pieces cycle through their organ's cut shapes.
  return Config().GetOrganMesh(piece.entry->bodyPathType, pieceRemain - piece.offset);
}

BodyPathType OrganDryerSave::GetDryPieceType() const {
  const PieceAt piece = FindPiece(pieceDrying);
  return piece.entry != nullptr ? piece.entry->bodyPathType : BodyPathType::None;
}

BodyPathType OrganDryerSave::OnDryPiece() {
  const BodyPathType type = GetDryPieceType();
  if (type != BodyPathType::None) pieceDrying += 1;
  MarkAndSave();
  return type;
}

void OrganDryerSave::AddPieceDried() {
  pieceDried += 1;
  MarkAndSave();
}

void OrganDryerSave::OnCollectDryedPiece(BodyPathType bodyPathType) {
  // A piece of an organ that is not queued has no place in the sequence; counting it would
  // leave the counts out of step with the queue, so such a collect changes nothing.
  auto it = std::find_if(organToDries.begin(), organToDries.end(),
                         [&](const OrganToDry& e) { return e.bodyPathType == bodyPathType; });
  if (it == organToDries.end()) return;
  pieceRemain -= 1;
  pieceDrying -= 1;
  pieceDried -= 1;
  it->pieceAmount -= 1;
  if (it->pieceAmount <= 0) {
    tracking::StopDryOrgan(bodyPathType);
    dryedOrgan.push_back(bodyPathType);
    organToDries.erase(it);
  }
  EventManager::TriggerEvent(EventName::PieceDryDone);
  MarkAndSave();
}

BodyPathType OrganDryerSave::GetToDryOrganType(int index) const {
  const PieceAt piece = FindPiece(pieceDrying + index);
  return piece.entry != nullptr ? piece.entry->bodyPathType : BodyPathType::None;
}

const OrganCut* OrganDryerSave::GetToDryOrganMesh(int index) const {
  return MeshOf(FindPiece(pieceDrying + index));
}

BodyPathType OrganDryerSave::GetFirstToDryOrganType(int index) const {
  const PieceAt piece = FindPiece(index);
  return piece.entry != nullptr ? piece.entry->bodyPathType : BodyPathType::None;
}

const OrganCut* OrganDryerSave::GetFirstToDryOrganMesh(int index) const {
  return MeshOf(FindPiece(index));
}

const UnlockedDryer* OrganDryerSave::GetDryer(int id) const {
  for (const UnlockedDryer& dryer : unlockedDryers)
    if (dryer.id == id) return &dryer;
  return nullptr;
}

int OrganDryerSave::GetDryerLevel(int id) const {
  const UnlockedDryer* dryer = GetDryer(id);
  return dryer != nullptr ? dryer->level : 0;
}

int OrganDryerSave::GetState() const {
  const int count = GetUnlockedCount();
  if (count < 2) return 0;
  if (count < 4) return 1;
  return 2;
}

void OrganDryerSave::AddDryer(int id) { unlockedDryers.push_back(UnlockedDryer{id, 1}); }

void OrganDryerSave::PurchaseDryer(int id) {
  auto it = std::find_if(unlockedDryers.begin(), unlockedDryers.end(),
                         [&](const UnlockedDryer& d) { return d.id == id; });
  if (it != unlockedDryers.end())
    it->level += 1;
  else
    AddDryer(id);
  MarkAndSave();
}

void OrganDryerSave::DoneOrgan() {
  pieceRemain = 1;
  for (OrganToDry& entry : organToDries) entry.pieceAmount = 1;
  MarkAndSave();
}

}  // namespace game
