#pragma once
// The organ dryer's save record: organs queued for drying with their uncollected pieces, the
// counts of pieces on dryers and dried, the organs already dried, and the dryers bought.
//
// All uncollected pieces form one sequence, organ by organ in queue order. Positions below
// pieceDrying sit on dryers; the rest lie on plates, the one at pieceDrying being next.
#include <vector>

#include "game/circulation/BodyPathType.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/save/RecordLimits.h"
#include "game/save/SaveBase.h"

namespace game {

struct UnlockedDryer {
  // Without the organ asset, the bounds of the fields.
  static constexpr int kMaxDryers = 64;
  static constexpr int kMaxDryerLevel = 1000;

  int id = 0;
  int level = 1;

  template <class V>
  void Visit(V& v) {
    // A dryer the dryer mode does not have leaves the list; its level lies within the table.
    v.Field("id", id, record::Range{0, kMaxDryers - 1, record::Fix::Drop, &limits::DryerIdMax});
    v.Field("level", level, record::Range{1, kMaxDryerLevel, record::Fix::Nearest, &limits::DryerLevelMax});
  }
};

struct OrganToDry {
  // Without the organ asset, the bound of pieceAmount.
  static constexpr int kMaxPieces = 10000;

  BodyPathType bodyPathType = BodyPathType::None;
  int pieceAmount = 0;  // pieces of this organ not yet collected

  template <class V>
  void Visit(V& v) {
    // An entry for no organ path leaves the queue; an entry never holds 0 pieces, nor more
    // than the organ is cut into.
    v.Field("bodyPathType", bodyPathType,
            record::Range{BodyPathType::Brain, BodyPathType::Liver, record::Fix::Drop});
    v.Field("pieceAmount", pieceAmount,
            record::Range{1, kMaxPieces, record::Fix::Nearest, &limits::OrganPiecesMax});
  }
};

class OrganDryerSave : public SaveBase {
 public:
  static constexpr const char* kKey = "OrganDryerSave";
  static constexpr int kOrganPaths = 7;
  static constexpr int kMaxPieceCount = kOrganPaths * OrganToDry::kMaxPieces;

  // Stored, in record order (after IsChangeData).
  std::vector<UnlockedDryer> unlockedDryers;
  std::vector<OrganToDry> organToDries;
  std::vector<BodyPathType> dryedOrgan;
  int pieceRemain = 0;
  int pieceDrying = 0;
  int pieceDried = 0;
  BodyPathType newOrgan = BodyPathType::None;
  bool hasNewOrgan = false;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    using record::Each;
    using record::Fix;
    using record::Range;
    constexpr Range kOrgan{BodyPathType::Brain, BodyPathType::Liver, Fix::Drop};
    v.Field("unlockedDryers", unlockedDryers, Each{record::Nested{}, UnlockedDryer::kMaxDryers});
    v.Field("organToDries", organToDries, Each{record::Nested{}, kOrganPaths});
    v.Field("dryedOrgan", dryedOrgan, Each{kOrgan, kOrganPaths});
    // The three counts are also checked against each other and the queue (CheckStored).
    v.Field("pieceRemain", pieceRemain, Range{0, kMaxPieceCount});
    v.Field("pieceDrying", pieceDrying, Range{0, kMaxPieceCount});
    v.Field("pieceDried", pieceDried, Range{0, kMaxPieceCount});
    v.Field("newOrgan", newOrgan, Range{BodyPathType::None, BodyPathType::Liver});
    v.Field("hasNewOrgan", hasNewOrgan, record::Any{});
  }

  // Loading and reset.
  void LoadData() override;
  record::Assets RuleAssets() const override;
  // One entry per dryer and per organ in the lists of a stored record, and
  // 0 <= pieceDried <= pieceDrying <= the queue's pieces.
  void CheckStored(record::LoadReport& report);
  void SetNewData();
  void CalculatePieceRemain();

  // The organ queue.
  void AddOrganToDry(BodyPathType bodyPathType);
  bool CheckIsDrying(BodyPathType bodyPathType) const;
  bool CheckIsDryed(BodyPathType bodyPathType) const;
  // Pieces of a queued organ already collected; 0 for an organ not queued.
  int GetOrganPieceRemain(BodyPathType bodyPathType) const;

  // Pieces.
  int GetPiecesRemain() const { return pieceRemain - pieceDrying; }
  int GetPieceRemaining() const { return pieceRemain; }
  BodyPathType GetDryPieceType() const;
  BodyPathType OnDryPiece();
  void AddPieceDried();
  void OnCollectDryedPiece(BodyPathType bodyPathType);
  BodyPathType GetToDryOrganType(int index) const;
  const OrganCut* GetToDryOrganMesh(int index) const;
  BodyPathType GetFirstToDryOrganType(int index) const;
  const OrganCut* GetFirstToDryOrganMesh(int index) const;

  // Dryers.
  const UnlockedDryer* GetDryer(int id) const;
  bool IsDryerUnlocked(int id) const { return GetDryer(id) != nullptr; }
  int GetDryerLevel(int id) const;
  int GetUnlockedCount() const { return static_cast<int>(unlockedDryers.size()); }
  int GetState() const;
  void AddDryer(int id);  // does not write by itself
  void PurchaseDryer(int id);

  // Debug: the next collected piece of every queued organ completes it.
  void DoneOrgan();

  // The configuration the lookups use; the profile's organ configuration when left unset.
  void SetConfig(const OrganDataConfig* config) { config_ = config; }
  const OrganDataConfig& Config() const;

 private:
  struct PieceAt {
    const OrganToDry* entry = nullptr;  // none when the position lies beyond the sequence
    int offset = 0;                     // the piece's offset within its organ's pieces
  };
  PieceAt FindPiece(int position) const;
  const OrganCut* MeshOf(const PieceAt& piece) const;
  void MarkAndSave();

  const OrganDataConfig* config_ = nullptr;
};

}  // namespace game
