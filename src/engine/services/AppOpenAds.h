#pragma once
// A mobile ads service serving app-open ads, as the game's app-open ad code sees it: load one ad
// for a unit, show a loaded ad with its events. Completions and events arrive on the main
// thread. A real SDK adapter or the platform's local ads service implements it; a bare World's
// default never loads an ad.
#include <functional>
#include <string>

namespace engine {

struct AppOpenAdEvents {
  std::function<void()> closed;
  std::function<void(const std::string& message)> failedToPresent;
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void(const std::string& currency, long long valueMicros)> paid;
};

class IAppOpenAds {
 public:
  virtual ~IAppOpenAds() = default;
  // `done(adId, error)`: a loaded ad's id (> 0) and an empty error, or 0 and the error's message.
  virtual void LoadAppOpenAd(const std::string& adUnitId, std::function<void(int adId, const std::string& error)> done) = 0;
  virtual void ShowAppOpenAd(int adId, AppOpenAdEvents events) = 0;
  virtual std::string AppOpenAdUnitSetting() const = 0;
};

class NoAppOpenAds final : public IAppOpenAds {
 public:
  void LoadAppOpenAd(const std::string&, std::function<void(int, const std::string&)>) override {}
  void ShowAppOpenAd(int, AppOpenAdEvents) override {}
  std::string AppOpenAdUnitSetting() const override { return {}; }
};

}  // namespace engine
