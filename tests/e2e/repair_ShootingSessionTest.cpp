// A new player's session up to a virus and through the shooting game, played as a player plays:
// the HUD's purchases and drawn veins up to the fifth, offers declined and heart attacks shocked
// away as they come, the virus breaking the brain's veins on its own timer, the repair button,
// the fade, and the gun aimed at each virus by dragging and fired by holding until the last one
// bursts. Back in the main mode the no-virus offer is declined and blood reaches the brain again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/repair/ShootMiniGame.h"
#include "game/repair/Viruss.h"
#include "game/save/PlayerData.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

class ShootingSession : public ::testing::Test {
 protected:
  GameHarness game;
  BodyDataSave& Body() { return game.Data().bodyDataSave; }

  void TapIf(const std::string& name) {
    if (game.Find(name) != nullptr) game.Tap(name);
  }

  // What pops up on its own: offers are declined, a new organ's card closed, a stopped heart
  // shocked until it beats again.
  void Handle() {
    TapIf("btnNoThanks");
    TapIf("btnClose");
    for (int i = 0; i < 8 && game.Game().GetPlayMode() == PlayMode::HeartAttack; ++i) {
      TapIf("shockBtn");
      game.Advance(1.1f);
    }
    TapIf("btnNoThanks");
    TapIf("btnClose");
  }

  void BuyVeinToBrain() {
    Handle();
    TapIf("btnAddVein");
    game.Advance(0.5f);
    Handle();
    game.Drag("Heart", "Brain", 12);
    game.Advance(0.5f);
    Handle();
  }

  float BrainBlood() { return Body().GetBloodCountOfPath(BodyPathType::Brain); }

  int BrainVeins() {
    for (const auto& v : Body().vensSaves)
      if (v.bodyType == BodyPathType::Brain) return static_cast<int>(v.level.size());
    return 0;
  }

  bool Offered(WatchVideoRewardType type) {
    WatchADSManager* boosts = game.World().Find<WatchADSManager>(true);
    if (boosts == nullptr || boosts->panelADS == nullptr) return false;
    for (const PanelADSDefault* offer : boosts->panelADS->panelADSDefaults)
      if (offer != nullptr && offer->node().ActiveInHierarchy() && offer->type == type) return true;
    return false;
  }
};

// The nearest living virus, and the gun's yaw and pitch that point at it.
struct Aim {
  Viruss* virus = nullptr;
  float yaw = 0.0f, pitch = 0.0f;
};

Aim AimAtNearest(MiniGameShootVirussManager& shooting, const ShootMiniGame& gun) {
  Aim best;
  float bestDistance = 1e9f;
  const glm::vec3 from = gun.gunTrasform->Position();
  for (auto* pool : {&shooting.listEnemies, &shooting.listEnemies2})
    for (Viruss* v : *pool) {
      if (!v->node().ActiveSelf() || v->IsDead()) continue;
      const glm::vec3 d = v->node().Position() - from;
      const float distance = glm::length(d);
      if (distance >= bestDistance) continue;
      bestDistance = distance;
      best.virus = v;
      best.yaw = glm::degrees(std::atan2(d.x, d.z));
      best.pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    }
  return best;
}

TEST_F(ShootingSession, FromTheFifthVeinToAVirusShotDownAndBloodFlowingAgain) {
  game.Advance(12.0f);  // the opening and the loading cover
  ASSERT_TRUE(game.Tap("btnBlood"));
  game.Advance(0.5f);
  BuyVeinToBrain();
  game.Tap("Heart");
  while (BrainVeins() < 5 && game.World().time().time < 600.0) {
    game.Advance(30.0f);
    Handle();
    BuyVeinToBrain();
    // What is left buys a larger reservoir, so more veins do not stop the heart.
    for (int i = 0; i < 3; ++i) {
      TapIf("btnBlood");
      game.Advance(0.3f);
    }
  }
  ASSERT_EQ(BrainVeins(), 5);
  ASSERT_TRUE(Body().canAddVeinFix);

  // The virus comes on its own, some time after the fifth vein.
  for (int i = 0; i < 20 && game.Find("btnActiveVein") == nullptr; ++i) {
    game.Advance(10.0f);
    Handle();
    TapIf("btnBlood");
  }
  ASSERT_NE(game.Find("btnActiveVein"), nullptr);
  ASSERT_FALSE(Body().currentVeinNeedFixIDs.empty());
  const BodyPathType broken = Body().currentVeinNeedFixIDs.front();
  ASSERT_EQ(broken, BodyPathType::Brain);  // the only path with veins
  const float brokenBlood = BrainBlood();
  game.Advance(3.0f);
  Handle();
  EXPECT_EQ(BrainBlood(), brokenBlood);  // a broken path gets nothing

  // A seed that draws the shooting game.
  game.SeedNextRepairGame(0);
  ASSERT_TRUE(game.Tap("btnActiveVein"));
  game.Advance(3.2f);  // behind the fade
  ASSERT_EQ(game.Game().miniGameMode, 0);
  MiniGameShootVirussManager& shooting = *game.Game().miniGameShootVirussManager;
  ShootMiniGame& gun = *shooting.objGun->GetComponent<ShootMiniGame>();
  ASSERT_TRUE(shooting.InMatch());
  const int spawned = shooting.currentTotalEnemiesCount;
  EXPECT_TRUE(spawned == 5 || spawned == 6);

  // Aim and fire: the finger drags by what the gun needs to turn, and lets go to refill.
  engine::Input& input = game.World().input();
  const float perPixel = gun.speedRotate * game.FrameTime();  // degrees per pixel in one frame
  glm::vec2 finger{540.0f, 1000.0f};
  bool down = false;
  int frames = 0;
  for (; shooting.InMatch() && frames < 60 * 240; ++frames) {
    const Aim aim = AimAtNearest(shooting, gun);
    if (shooting.laserEnergy <= 1.0f || aim.virus == nullptr) {
      if (down) input.InjectPointerUp(finger);
      down = false;
      game.Frames(1);
      if (shooting.laserEnergy < shooting.laserEnergySetting * 0.9f && aim.virus != nullptr)
        game.Advance(shooting.timeRefillEnergy + 1.0f);
      continue;
    }
    if (!down) {
      finger = {540.0f, 1000.0f};
      input.InjectPointerDown(finger);
      down = true;
      game.Frames(1);
      continue;
    }
    const glm::vec2 step{std::clamp((aim.yaw - gun.angleY) / perPixel, -200.0f, 200.0f),
                         std::clamp((aim.pitch - gun.angleX) / perPixel, -200.0f, 200.0f)};
    const glm::vec2 next = finger + step;
    if (next.x < 40 || next.x > 1040 || next.y < 40 || next.y > 1880) {
      input.InjectPointerUp(finger);  // out of room: lift the finger and put it down again
      down = false;
      game.Frames(1);
      continue;
    }
    finger = next;
    input.InjectPointerMove(finger);
    game.Frames(1);
  }
  if (down) input.InjectPointerUp(finger);
  std::printf("the shooting game took %.1f s\n", static_cast<double>(frames) * game.FrameTime());
  ASSERT_FALSE(shooting.InMatch()) << "viruses left: " << shooting.AliveCount() << " after " << frames << " frames";
  EXPECT_EQ(static_cast<int>(shooting.listEnemiesDeath.size()), spawned);

  // The fade covers the screen, the path is repaired and the no-virus boost is offered.
  game.Advance(2.5f);
  EXPECT_TRUE(Body().currentVeinNeedFixIDs.empty());
  EXPECT_TRUE(game.Data().bodyDataSave.currentVeinNeedFixIDs.empty());
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(Offered(WatchVideoRewardType::NoVirus));
  game.Advance(1.5f);
  ASSERT_TRUE(game.Tap("btnNoThanks"));
  EXPECT_FALSE(Body().onNoVirus);

  // Blood flows to the brain again.
  const float repairedBlood = BrainBlood();
  for (int i = 0; i < 6; ++i) {
    game.Advance(3.0f);
    Handle();
  }
  EXPECT_GT(BrainBlood(), repairedBlood);
  EXPECT_TRUE(game.Game().bodyManager->heartPath->veinNeedFixs.empty());
}

}  // namespace
}  // namespace game
