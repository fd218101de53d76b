#pragma once
// The organ dryer's save record: organs queued for drying with their uncollected pieces, the
// counts of pieces on dryers and dried, the organs already dried, and the dryers bought.
//
// All uncollected pieces form one sequence, organ by organ in queue order. Positions below
// pieceDrying sit on dryers; the rest lie on plates, the one at pieceDrying being next.
#include <vector>

#include "game/circulation/BodyPathType.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/save/SaveBase.h"

namespace game {

struct UnlockedDryer {
  int id = 0;
  int level = 1;

  template <class V>
  void Visit(V& v) {
    v.Field("id", id);
    v.Field("level", level);
  }
};

struct OrganToDry {
  BodyPathType bodyPathType = BodyPathType::None;
  int pieceAmount = 0;  // pieces of this organ not yet collected

  template <class V>
  void Visit(V& v) {
    v.Field("bodyPathType", bodyPathType);
    v.Field("pieceAmount", pieceAmount);
  }
};

class OrganDryerSave : public SaveBase {
 public:
  static constexpr const char* kKey = "OrganDryerSave";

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
    v.Field("unlockedDryers", unlockedDryers);
    v.Field("organToDries", organToDries);
    v.Field("dryedOrgan", dryedOrgan);
    v.Field("pieceRemain", pieceRemain);
    v.Field("pieceDrying", pieceDrying);
    v.Field("pieceDried", pieceDried);
    v.Field("newOrgan", newOrgan);
    v.Field("hasNewOrgan", hasNewOrgan);
  }

  // Loading and reset.
  void LoadData() override;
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
