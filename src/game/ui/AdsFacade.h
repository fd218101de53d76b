#pragma once
// What the interface asks of the ads: a rewarded video for a placement, and an interstitial.
// The ads facade (AdsManager, src/game/ads) implements it and binds itself when it starts; in a
// world without one (a bare scene in a test), LocalNoAds answers as a build with no video loaded
// does: the notice that no video is available opens, and no interstitial shows.
#include <functional>
#include <string>

namespace game {

class IAdsFacade {
 public:
  virtual ~IAdsFacade() = default;
  // Runs success once the video was watched to the end; failure when it was not shown.
  virtual void ShowRewardVideo(const std::string& placement, std::function<void()> success,
                               std::function<void()> failure) = 0;
  // No callbacks, tracking on, capping respected.
  virtual void ShowInterstitial() = 0;
  // Canvas pixels at the bottom of the screen a banner takes now (0 with none): the interface
  // lifts what sits at the bottom by this much, so the banner covers nothing the player needs.
  virtual float BannerRoom() const { return 0.0f; }
};

class LocalNoAds : public IAdsFacade {
 public:
  void ShowRewardVideo(const std::string& placement, std::function<void()> success,
                       std::function<void()> failure) override;
  void ShowInterstitial() override;
};

}  // namespace game
