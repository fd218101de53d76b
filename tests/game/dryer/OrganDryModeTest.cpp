// The dryer mode played through the whole game: heaters, plates, the panel's widgets and the
// HUD's marks, driven by presses on the named nodes as a player (or a play script) would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryer.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/dryer/OrganPlate.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSave.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/UIDryerButton.h"
#include "game/ui/UIDryerPruchase.h"
#include "game/ui/UIManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GameHarness.h"

namespace game {
namespace {

// The level-1 heater's drying time of the authored table, and the next levels'.
constexpr float kLevel1 = 30.0f;
constexpr float kLevel2 = 24.0f;
constexpr float kLevel3 = 19.0f;
// At this level the purchase widget hides its button, as there is nothing further to buy.
constexpr float kTopLevel = 6;

// Keeps the success callback instead of calling it. A test can then look at the state while the
// video is still running and end the video itself by calling pending. The failure callback is
// dropped and interstitials do nothing.
class RecordingAds : public IAdsFacade {
 public:
  void ShowRewardVideo(const std::string& placement, std::function<void()> success, std::function<void()>) override {
    placements.push_back(placement);
    pending = std::move(success);
  }
  void ShowInterstitial() override {}
  std::vector<std::string> placements;
  std::function<void()> pending;
};

class DryerModeTest : public ::testing::Test {
 protected:
  // Starts a game on the current store. Calling it again after game.reset() with the same store is
  // a restart; putting in a new store first gives a fresh player.
  void Boot() {
    // Has to be read before the harness is built, because the game works on this same store and
    // may write the key itself.
    const bool firstRun = !store->HasKey("ResourseSave");
    game = std::make_unique<GameHarness>(GameHarness::Options{.store = store.get()});
    game->UI().SetAdsFacade(&ads);
    // A first run opens with its scene and the pre-process screen; play starts after them.
    if (firstRun) game->Advance(12.0f);
  }
  // These helpers look the object up on each call. Boot replaces the whole game, so a reference
  // kept from before a reset would dangle.
  OrganDryerSave& Save() { return game->Data().organDryerSave; }
  OrganDryManager& Manager() { return *game->Game().organDryManager; }
  OrganDryer& Dryer(int i) { return *Manager().organDryers[static_cast<size_t>(i)]; }
  UIDryerPruchase& Purchase(int i) { return *Manager().uIDryerPruchases[static_cast<size_t>(i)]; }
  void FinishLesson() { game->Data().tutorialSave.FinishTutorial(TutorialType::DryOrgan2); }
  // Spends the whole balance before adding, so the result doesn't depend on what play has earned.
  // The amounts pass through float, which is why later checks of the coin allow a small tolerance.
  void SetCoin(float coin) {
    BodyDataSave& body = game->Data().bodyDataSave;
    body.ConsumeBloodCoin(static_cast<float>(body.bloodCoin.ToDouble()));
    body.AddBloodCoin(coin);
  }
  // Into the mode, and on until its content has slid in, a new organ has fallen apart and the
  // plates are laid.
  void Enter() {
    game->Game().SwitchMode(PlayMode::OrganDryer);
    game->Advance(3.0f);
  }
  // Switches without letting time pass, so a caller can start its own timing or play count right
  // at the switch.
  void Leave() { game->Game().SwitchMode(PlayMode::VeinConnector); }
  // Plays of `clip` since the output's play count was `mark` (the history keeps the latest).
  int PlaysSince(uint64_t mark, const std::string& clip) {
    const auto& plays = game->AudioOutput().Plays();
    const uint64_t recent = game->AudioOutput().PlayCount() - mark;
    int n = 0;
    // Begins at the first play after the mark: with 50 plays kept and 3 of them recent, at index
    // 47. The sizes are unsigned, so the comparison keeps the subtraction from wrapping round when
    // more was played than the history holds; the count then starts at 0.
    for (size_t i = plays.size() > recent ? plays.size() - recent : 0; i < plays.size(); ++i)
      n += plays[i].clipName == clip ? 1 : 0;
    return n;
  }

  // The order of these members matters: they are destroyed from the last to the first, so the game
  // goes before the ads and the store it points to.
  std::unique_ptr<platform::MemoryPreferenceStore> store = std::make_unique<platform::MemoryPreferenceStore>();
  RecordingAds ads;
  std::unique_ptr<GameHarness> game;
};

TEST_F(DryerModeTest, EachPlacedPieceDriesInItsHeatersTimeOrInFiveSecondsDuringTheLesson) {
  struct Case {
    const char* name;
    bool lessonDone;
    int level;
    float seconds;
  };
  const Case cases[] = {
      {"lesson, level 1", false, 1, OrganDryer::kTutorialDryTime},
      {"lesson, level 3", false, 3, OrganDryer::kTutorialDryTime},
      {"after the lesson, level 1", true, 1, kLevel1},
      {"after the lesson, level 3", true, 3, kLevel3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old game goes first, because it still points to the store that the next line replaces.
    game.reset();
    store = std::make_unique<platform::MemoryPreferenceStore>();
    Boot();
    if (c.lessonDone) FinishLesson();
    // Each purchase of the same heater raises it by one level, and the first one unlocks it, so
    // three calls give level 3.
    for (int l = 0; l < c.level; ++l) Save().PurchaseDryer(0);
    Save().AddOrganToDry(BodyPathType::Liver);
    Enter();
    ASSERT_TRUE(game->Tap("OrganPlate0"));
    EXPECT_EQ(Dryer(0).dryTimeRequire, c.seconds);
    // The drying time starts once the piece has moved to the heater. The two checks stand 0.2 s on
    // either side of the end: for 30 s, not done at 29.8 s and done at 30.2 s.
    game->Advance(OrganDryer::kMoveSeconds + c.seconds - 0.2f);
    EXPECT_FALSE(Dryer(0).IsDone());
    game->Advance(0.4f);
    EXPECT_TRUE(Dryer(0).IsDone());
    EXPECT_EQ(Save().pieceDried, 1);
  }
}

// The save holds just counts of pieces, not which heater had which piece or how far it was. The
// start-up therefore deals them out again in heater order: dried pieces first, then drying ones at
// half their time.
TEST_F(DryerModeTest, ARestartDealsThePiecesOnHeatersOutAgainHalfDriedOrDone) {
  struct Case {
    const char* name;
    int bought;
    // Counts the pieces on heaters, the dried ones included. With 2 here and 1 dried, heater 0
    // comes back done and heater 1 drying.
    int drying;
    int dried;
    std::vector<const char*> states;  // per heater: Done, Drying, Free, Locked
  };
  const Case cases[] = {
      {"one drying", 1, 1, 0, {"Drying", "Locked"}},
      {"one dried", 1, 1, 1, {"Done", "Locked"}},
      {"dried, drying, free", 3, 2, 1, {"Done", "Drying", "Free", "Locked"}},
      {"nothing on heaters", 2, 0, 0, {"Free", "Free", "Locked", "Locked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.reset();
    store = std::make_unique<platform::MemoryPreferenceStore>();
    Boot();
    for (int i = 0; i < c.bought; ++i) Save().PurchaseDryer(i);
    // The extra level gives heater 0 a different drying time from the others, so a restored piece
    // that took its time from the wrong heater would show.
    Save().PurchaseDryer(0);  // heater 0 at level 2
    Save().AddOrganToDry(BodyPathType::Liver);
    for (int i = 0; i < c.drying; ++i) Save().OnDryPiece();
    for (int i = 0; i < c.dried; ++i) Save().AddPieceDried();
    game.reset();
    Boot();  // the lesson is not finished: restored pieces still take their level's time
    for (size_t i = 0; i < c.states.size(); ++i) {
      SCOPED_TRACE(i);
      OrganDryer& d = Dryer(static_cast<int>(i));
      const std::string want = c.states[i];
      // A locked heater is named first and a done one before a working one, so a heater gets
      // exactly one state even if several flags are set.
      const std::string got = !d.unlock ? "Locked" : d.IsDone() ? "Done" : d.IsWorking() ? "Drying" : "Free";
      EXPECT_EQ(got, want);
      if (want == "Drying") {
        // Heater 0 should stand near 12 of its 24 s and heater 1 near 15 of its 30 s.
        EXPECT_EQ(d.dryTimeRequire, i == 0 ? kLevel2 : kLevel1);
        // Half-way, plus the few frames of the start-up.
        EXPECT_NEAR(d.dryTime, d.dryTimeRequire / 2, 0.2f);
      }
      if (want == "Done" || want == "Drying") {
        EXPECT_EQ(d.dryingPiece, BodyPathType::Liver);
      }
    }
  }
}

// The mode is left right after the press, so the move to the heater and the whole drying time run
// outside the dryer mode. The notice must still sound, and just once.
TEST_F(DryerModeTest, APieceDriesOnWhileThePlayerIsInTheBody) {
  Boot();
  FinishLesson();
  Save().PurchaseDryer(0);
  Save().AddOrganToDry(BodyPathType::Liver);
  Enter();
  ASSERT_TRUE(game->Tap("OrganPlate0"));
  Leave();
  const uint64_t mark = game->AudioOutput().PlayCount();
  game->Advance(OrganDryer::kMoveSeconds + kLevel1 + 0.2f);
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(Dryer(0).IsDone());
  EXPECT_EQ(Save().pieceDried, 1);
  EXPECT_EQ(PlaysSince(mark, "SFX_HeaterNotify"), 1);
  // Back in the mode the dried piece waits to be collected.
  Enter();
  ASSERT_TRUE(game->Tap("OrganDryer0"));
  // A dried piece stays counted as on a heater until it is collected. Collecting it frees the
  // heater and adds one piece to the organ.
  EXPECT_EQ(Save().pieceDrying, 0);
  EXPECT_EQ(Save().GetOrganPieceRemain(BodyPathType::Liver), 1);
}

TEST_F(DryerModeTest, AnUpgradeWhileDryingShortensTheRestAtOnceButNotTheColourChange) {
  Boot();
  FinishLesson();
  Save().PurchaseDryer(0);
  Save().AddOrganToDry(BodyPathType::Liver);
  SetCoin(1000);
  Enter();
  ASSERT_TRUE(game->Tap("OrganPlate0"));
  game->Advance(OrganDryer::kMoveSeconds + 10.0f);
  ASSERT_TRUE(game->Tap("UIDryerPruchase0/purchaseBtn"));
  EXPECT_EQ(Dryer(0).level, 2);
  EXPECT_EQ(Dryer(0).dryTimeRequire, kLevel2);
  // About 10 of the 30 s have passed, so the upgrade to 24 s leaves 14 s and not a fresh 24. The
  // extra 0.2 s puts the check just past the end.
  game->Advance(kLevel2 - 10.0f + 0.2f);
  EXPECT_TRUE(Dryer(0).IsDone());
  // The piece's colour still follows the 30 s it started with.
  const engine::Color tint = Dryer(0).organRenderer->color;
  EXPECT_NE(tint.r, Dryer(0).heatedColor.r);
  // The colour had about 6 s left when the drying ended at 24 s; this step carries it past the 30
  // s it was started with, where it reaches its final value.
  game->Advance(kLevel1 - kLevel2 + 0.2f);
  EXPECT_FLOAT_EQ(Dryer(0).organRenderer->color.r, Dryer(0).heatedColor.r);
}

// One heater bought shows two, the second being the next on offer; two bought show all four.
// Buying while in the mode must not move the heaters under the player's finger, so the wider
// layout waits for the next entry.
TEST_F(DryerModeTest, TheLayoutFollowsTheHeatersBoughtOnlyWhenTheModeIsEnteredAgain) {
  Boot();
  FinishLesson();
  SetCoin(10000);
  Save().PurchaseDryer(0);
  Enter();
  // Reads the heaters' active flags afresh on each call, so the same check serves before the
  // purchase, after it and after the return.
  auto shown = [&] {
    std::vector<bool> on;
    for (OrganDryer* d : Manager().organDryers) on.push_back(d->node().ActiveSelf());
    return on;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  const glm::vec3 before = Dryer(0).node().localPosition;
  ASSERT_TRUE(game->Tap("UIDryerPruchase1/purchaseBtn"));
  EXPECT_EQ(Save().GetUnlockedCount(), 2);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  Leave();
  Enter();
  EXPECT_EQ(Manager().state, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
  // The wider layout also puts the first heater in another place, which tells a real change of
  // layout from two more heaters merely switched on.
  EXPECT_NE(Dryer(0).node().localPosition, before);
  // The purchase widgets of the heaters that came into view can be pressed.
  glm::vec2 point;
  EXPECT_TRUE(game->ScreenPoint("UIDryerPruchase3/purchaseBtn", point));
}

TEST_F(DryerModeTest, DryProcessIsTheLeastProgressOfTheDryingHeaters) {
  Boot();
  Save().AddOrganToDry(BodyPathType::Liver);
  struct Case {
    const char* name;
    std::vector<float> progress;  // one per heater; negative: not drying
    float expected;
  };
  // A heater that has just started, at progress 0, is passed over: beside 0.5 it gives 0.5 and not
  // 0. When nothing is drying the result is 0.
  const Case cases[] = {
      {"none drying", {-1, -1, -1, -1}, 0.0f},
      {"two drying", {0.3f, 0.7f, -1, -1}, 0.3f},
      {"one just started", {0.0f, 0.5f, -1, -1}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the heaters' fields directly, so the exact progress doesn't depend on frame times. A
    // progress of 0.3 becomes 3 s of 10 s, and a negative one makes the heater free.
    for (size_t i = 0; i < c.progress.size(); ++i) {
      OrganDryer& d = Dryer(static_cast<int>(i));
      d.unlock = true;
      d.working = c.progress[i] >= 0.0f;
      d.available = !d.working;
      d.dryTimeRequire = 10.0f;
      d.dryTime = d.working ? c.progress[i] * 10.0f : 0.0f;
    }
    EXPECT_FLOAT_EQ(Manager().GetDryProcess(), c.expected);
  }
}

TEST_F(DryerModeTest, AFreeHeaterCountsOnlyWhileSomePieceWaits) {
  Boot();
  Save().PurchaseDryer(0);
  Enter();
  // The heater is bought and empty, yet it doesn't count, because no piece is waiting to go on it.
  EXPECT_FALSE(Manager().IsHasFreeDryer());
  Save().AddOrganToDry(BodyPathType::Liver);
  EXPECT_TRUE(Manager().IsHasFreeDryer());
}

TEST_F(DryerModeTest, AnyPlateSendsTheHeadOfTheLine) {
  Boot();
  FinishLesson();
  Save().PurchaseDryer(0);
  Save().AddOrganToDry(BodyPathType::Lungs2);
  Save().AddOrganToDry(BodyPathType::Liver);
  Enter();
  // The fourth place in the line already belongs to the liver. The press on that plate must still
  // send a lung piece, which shows that the plate pressed doesn't choose the piece.
  ASSERT_EQ(Save().GetToDryOrganType(3), BodyPathType::Liver);
  ASSERT_TRUE(game->Tap("OrganPlate3"));
  EXPECT_EQ(Dryer(0).dryingPiece, BodyPathType::Lungs2);
  EXPECT_EQ(Save().pieceDrying, 1);
  // The plates close up: the line's head is the next lung piece, four plates still full.
  game->Advance(0.5f);
  EXPECT_EQ(Save().GetToDryOrganType(0), BodyPathType::Lungs2);
  int shown = 0;
  // Counts the plates after the line has moved up: pieces still waiting fill the gap, so four
  // plates remain in view.
  for (OrganPlate* plate : Manager().organPlates) shown += plate->node().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
  EXPECT_NE(game->Find("OrganPlate0"), nullptr);
  // A second press finds no free heater and changes nothing.
  ASSERT_TRUE(game->Tap("OrganPlate0"));
  // The one heater bought is busy, so the count must stay at 1 and no piece may leave the line.
  EXPECT_EQ(Save().pieceDrying, 1);
}

TEST_F(DryerModeTest, ThePurchaseWidgetOffersWhatTheHeaterAndTheCoinAllow) {
  struct Case {
    const char* name;
    int level;  // of heater 0; 0 not bought
    float coin;
    bool noAds;
    bool buttonShown;
    const char* caption;
    const char* price;
    bool video;
    const char* videoCaption;
    int levelAfterPress;
    float coinAfterPress;
    bool videoAsked;
  };
  // The upgrade costs 400. With 500 coin it is paid and 100 is left; with 100 the video is offered
  // and the coin stays untouched. With noAds set, the widget still shows the offer, but the press
  // grants the level at once without asking for a video. The first heater costs nothing.
  const Case cases[] = {
      {"first heater free", 0, 0, false, true, "UNLOCK", "Free", false, "", 1, 0, false},
      {"upgrade paid", 1, 500, false, true, "UPGRADE", "400", false, "", 2, 100, false},
      {"upgrade by video", 1, 100, false, true, "UPGRADE", "400", true, "WATCH\nLv 2", 2, 100, true},
      {"upgrade without ads", 1, 100, true, true, "UPGRADE", "400", true, "WATCH\nLv 2", 2, 100, false},
      {"top level", 6, 1e9f, false, false, "", "", false, "", 6, 1e9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.reset();
    store = std::make_unique<platform::MemoryPreferenceStore>();
    Boot();
    FinishLesson();
    for (int l = 0; l < c.level; ++l) Save().PurchaseDryer(0);
    game->Data().resourseSave.noAds = c.noAds;
    SetCoin(c.coin);
    Enter();
    UIDryerPruchase& w = Purchase(0);
    EXPECT_EQ(w.purchaseBtn->node().ActiveSelf(), c.buttonShown);
    EXPECT_EQ(w.lvObj->ActiveSelf(), c.level > 0);
    if (c.level > 0) {
      EXPECT_EQ(w.lvTxt->text, "Lv " + std::to_string(c.level));
    }
    // At the top level there is no button to press, so the row ends here and its columns for the
    // state after a press are not used.
    if (!c.buttonShown) {
      EXPECT_EQ(c.level, kTopLevel);
      continue;
    }
    EXPECT_EQ(w.priceTxt->text, c.caption);
    EXPECT_EQ(w.firstpriceTxt->text, c.price);
    EXPECT_EQ(w.purchaseByAdsObj->ActiveSelf(), c.video);
    if (c.video) {
      EXPECT_EQ(w.adsValueTxt->text, c.videoCaption);
    }
    EXPECT_TRUE(w.purchaseBtn->interactable);
    ASSERT_TRUE(game->Tap("UIDryerPruchase0/purchaseBtn"));
    // The video must be asked for in exactly the rows that say so; a paid, free or ads-free
    // purchase leaves the list empty.
    EXPECT_EQ(ads.placements.empty(), !c.videoAsked);
    if (c.videoAsked) {
      EXPECT_EQ(ads.placements.back(), "UpgradeHeater");
      EXPECT_EQ(Save().GetDryerLevel(0), c.level);  // nothing before the video ends
      // Ends the video successfully. The level may rise from this call on and not before.
      ads.pending();
    }
    EXPECT_EQ(Save().GetDryerLevel(0), c.levelAfterPress);
    EXPECT_NEAR(game->Data().bodyDataSave.bloodCoin.ToDouble(), c.coinAfterPress, 0.01);
    // The recorder is shared by all rows, so a placement left behind would make the next row look
    // as if it had asked for a video.
    ads.placements.clear();
  }
}

TEST_F(DryerModeTest, TheHudMarksStayOffForTheFirstSecondsThenFollowTheHeaters) {
  {
    Boot();
    FinishLesson();
    Save().PurchaseDryer(0);
    Save().PurchaseDryer(1);
    Save().AddOrganToDry(BodyPathType::Liver);
    Save().OnDryPiece();
    Save().AddPieceDried();  // heater 0: dried; heater 1: free
    Save().OnDryPiece();     // heater 0 holds the dried piece, heater 1 a drying one
    // Closes the first run. What follows has to come from the save, as the counts were set without
    // any heater in the scene taking a piece.
    game.reset();
  }
  // The store now has a save, so Boot skips its twelve seconds of opening and the marks are still
  // within their starting delay.
  Boot();
  UIDryerButton* marks = game->Find("dryerBtn")->GetComponent<UIDryerButton>();
  ASSERT_NE(marks, nullptr);
  auto on = [&](engine::Node* n) { return n->ActiveSelf(); };
  // The checks stand on either side of the delay: 0.3 s before its end all marks are off, and 0.2
  // s after it they show the heaters' state.
  game->Advance(UIDryerButton::kInitSeconds - 0.3f);
  EXPECT_FALSE(on(marks->notifyObj));
  EXPECT_FALSE(on(marks->heatingObj));
  EXPECT_FALSE(on(marks->processBarObj));
  game->Advance(0.5f);
  EXPECT_TRUE(on(marks->notifyObj));     // a dried piece waits
  EXPECT_TRUE(on(marks->heatingObj));    // one heats
  EXPECT_TRUE(on(marks->processBarObj));
  // Both bought heaters hold a piece, but a dried one waiting counts as free for the next.
  EXPECT_TRUE(on(marks->hasSlotNotifyObj));
}

TEST_F(DryerModeTest, TheWayBackStaysClosedOnlyWhileTheLessonHasAPieceToTeachWith) {
  Boot();
  // Sets the lesson as running by hand, so the blocker depends just on whether a piece is waiting.
  game->Data().tutorialSave.onGoingTutorial = TutorialType::DryOrgan2;
  Enter();
  PanelOrganDryer* panel = game->UI().GetPanelComponent<PanelOrganDryer>(UIPanelType::PanelOrganDryer);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->blockerOBj->ActiveSelf());  // nothing queued: never shut in
  Leave();
  Save().AddOrganToDry(BodyPathType::Lungs2);
  Enter();
  EXPECT_TRUE(panel->blockerOBj->ActiveSelf());
  FinishLesson();
  // Finishing the lesson changes the save alone, so the panel is told to look again before the
  // blocker is read.
  panel->CheckBlocker();
  EXPECT_FALSE(panel->blockerOBj->ActiveSelf());
}

// The new chapter begins with one piece on a heater and another organ waiting in line, so that it
// has something to clear in both places.
TEST_F(DryerModeTest, ANewChapterStartsTheDryerAfresh) {
  Boot();
  FinishLesson();
  Save().PurchaseDryer(0);
  Save().AddOrganToDry(BodyPathType::Liver);
  Enter();
  ASSERT_TRUE(game->Tap("OrganPlate0"));
  game->Advance(2.0f);
  Save().AddOrganToDry(BodyPathType::Lungs2);
  game->Game().SetNewGamePlusData();
  EXPECT_EQ(Save().GetUnlockedCount(), 0);
  EXPECT_TRUE(Save().organToDries.empty());
  EXPECT_TRUE(Save().dryedOrgan.empty());
  EXPECT_EQ(Save().pieceDrying, 0);
  // The heaters in the scene keep their own state beside the save, so they are checked too: a
  // piece left on one would go on drying in the new chapter.
  for (OrganDryer* d : Manager().organDryers) {
    EXPECT_FALSE(d->unlock);
    EXPECT_FALSE(d->IsWorking());
    EXPECT_EQ(d->dryingPiece, BodyPathType::None);
  }
}

}  // namespace
}  // namespace game
