/*
 * Runs every ad format as a small state machine stepped by Advance: requests change state at once,
 * while their outcomes are queued and handed to the registered handlers at the end of an Advance.
 * An interstitial or rewarded unit goes from idle to loading to ready by a random fill draw, and
 * showing it returns it to idle. All full-screen formats, app-open ads included, share the single
 * showing slot and overlay, so one blocks the others. The mediated loads and the banner need the
 * right SDK key set first, then initialisation, then an Advance that delivers it.
 */
#include "platform/ads/LocalAdsService.h"

#include <cmath>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kInvalidUnit = -5603;
constexpr int kNotInitialised = -5601;
constexpr int kAlreadyShowing = -23;

// These strings are also what InfoFor compares against; any other spelling there would be priced
// as a banner.
const char* FormatName(bool rewarded) { return rewarded ? "REWARDED" : "INTER"; }

template <class H, class... A>
void CallAll(const std::vector<H>& handlers, const A&... args) {
  // A handler may subscribe more; those hear the next event.
  const std::vector<H> snapshot = handlers;
  for (const H& h : snapshot)
    if (h) h(args...);
}

}  // namespace

// The same seed and the same calls repeat the same fills. The offset by one gives the app-open
// draws a different sequence from the other formats.
LocalAdsService::LocalAdsService(AdsSettings settings, Options options)
    : settings_(std::move(settings)), options_(options), random_(options.seed), appOpenRandom_(options.seed + 1u) {}

LocalAdsService::~LocalAdsService() = default;

std::string LocalAdsService::AdUnitSetting(const std::string& format) const {
  if (format == "INTER") return settings_.interstitialAdUnitId;
  if (format == "REWARDED") return settings_.rewardedAdUnitId;
  if (format == "BANNER") return settings_.bannerAdUnitId;
  return {};
}

// ---- set-up ----

void LocalAdsService::SetSdkKey(const std::string& key) {
  // An empty key never matches, even when the configured key is empty too.
  keySet_ = !key.empty() && key == settings_.sdkKey;
  if (!keySet_) engine::Log::Warning("ads: the SDK key given does not match the one in ads.json");
}

void LocalAdsService::InitializeSdk() {
  // The first call decides: after a refusal, later calls return here, so SetSdkKey has to come
  // before it.
  if (initRequested_) return;
  initRequested_ = true;
  // Without the right key the service never reports itself ready, as an SDK would refuse it.
  if (!keySet_) {
    engine::Log::Error("ads: initialise refused: no valid SDK key set");
    return;
  }
  // The flag turns true during the next Advance, and before the handlers run, so a handler can
  // start loads straight away. A load asked for earlier is answered with SDK_NOT_INITIALIZED.
  Queue([this] {
    initialized_ = true;
    engine::Log::Info("ads: local mediation service initialised");
    CallAll(initHandlers_);
  });
}

// ---- loads ----

bool LocalAdsService::DrawFill() {
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  const double d = draw(random_);
  // Draws lie in [0, 1), so a rate of 0 never fills and a rate of 1 does. At 0.9, a draw of 0.42
  // brings an ad and 0.95 does not.
  return d < settings_.fillRate;
}

engine::AdInfo LocalAdsService::InfoFor(const std::string& format, const std::string& unit) const {
  engine::AdInfo info;
  info.networkName = "LocalAds";
  info.adUnitIdentifier = unit;
  info.adFormat = format;
  if (format == "INTER") info.revenue = settings_.interstitialRevenue;
  else if (format == "REWARDED") info.revenue = settings_.rewardedRevenue;
  else info.revenue = settings_.bannerRevenue;
  return info;
}

void LocalAdsService::Load(bool rewarded, const std::string& id) {
  FormatHandlers& h = rewarded ? rewarded_ : inter_;
  const std::string expected = rewarded ? settings_.rewardedAdUnitId : settings_.interstitialAdUnitId;
  // The queued event keeps a reference to the handler set, a member that lives as long as the
  // queue, so handlers added before delivery are heard too. The name and message stay raw pointers
  // and must be literals.
  auto fail = [this, &h, id](int code, const char* name, const char* message) {
    Queue([&h, id, code, name, message] { CallAll(h.loadFailed, id, engine::AdError{code, name, message}); });
  };
  if (!initialized_) return fail(kNotInitialised, "SDK_NOT_INITIALIZED", "the service is not initialised");
  if (id != expected) return fail(kInvalidUnit, "INVALID_AD_UNIT_ID", "unknown ad unit");
  // The first load of a unit creates its entry, idle by default.
  Unit& unit = (rewarded ? rewardedUnits_ : interUnits_)[id];
  // A load already running or an ad waiting: nothing new to do.
  if (unit.state != UnitState::Idle) return;
  unit.state = UnitState::Loading;
  unit.left = settings_.loadSeconds;
}

void LocalAdsService::Finish(Unit& unit, bool rewarded, const std::string& id) {
  FormatHandlers& h = rewarded ? rewarded_ : inter_;
  // The state changes before the event is delivered, so a loaded handler already sees the unit as
  // ready, and a loadFailed handler finds it idle and may load again.
  if (DrawFill()) {
    unit.state = UnitState::Ready;
    const engine::AdInfo info = InfoFor(FormatName(rewarded), id);
    Queue([&h, id, info] { CallAll(h.loaded, id, info); });
  } else {
    unit.state = UnitState::Idle;
    Queue([&h, id] { CallAll(h.loadFailed, id, engine::AdError{kNoFill, "NO_FILL", "no ad to show"}); });
  }
}

void LocalAdsService::LoadInterstitial(const std::string& id) { Load(false, id); }
void LocalAdsService::LoadRewarded(const std::string& id) { Load(true, id); }

bool LocalAdsService::Ready(bool rewarded, const std::string& id) const {
  const auto& units = rewarded ? rewardedUnits_ : interUnits_;
  // Looks up without inserting, so asking about an unknown unit is simply false.
  auto it = units.find(id);
  return it != units.end() && it->second.state == UnitState::Ready;
}

bool LocalAdsService::IsInterstitialReady(const std::string& id) const { return Ready(false, id); }
bool LocalAdsService::IsRewardedReady(const std::string& id) const { return Ready(true, id); }

// ---- showing ----

void LocalAdsService::Show(bool rewarded, const std::string& id) {
  FormatHandlers& h = rewarded ? rewarded_ : inter_;
  const engine::AdInfo info = InfoFor(FormatName(rewarded), id);
  auto fail = [this, &h, id, info](int code, const char* name, const char* message) {
    Queue([&h, id, info, code, name, message] {
      CallAll(h.displayFailed, id, engine::AdError{code, name, message}, info);
    });
  };
  if (showing_) return fail(kAlreadyShowing, "AD_ALREADY_SHOWING", "another ad is on screen");
  // An unknown unit ends here too, since it never became ready.
  if (!Ready(rewarded, id)) return fail(kNotReady, "AD_NOT_READY", "no ad loaded for this unit");
  (rewarded ? rewardedUnits_ : interUnits_)[id].state = UnitState::Idle;  // an ad is shown once
  showing_ = Showing{rewarded, id, 0.0, rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds, false, false, {}};
  // The overlay is built at once when a world is attached. Without one the ad still counts as
  // showing and its time still runs.
  BuildOverlay();
  Queue([&h, id, info] {
    CallAll(h.displayed, id, info);
    CallAll(h.revenue, id, info);
  });
}

void LocalAdsService::ShowInterstitial(const std::string& id) { Show(false, id); }
void LocalAdsService::ShowRewarded(const std::string& id) { Show(true, id); }

void LocalAdsService::CloseAd() {
  if (!showing_) return;
  // Copied out because the reset frees the slot, and the log line and events below still need its
  // fields. With the slot empty, the hidden or closed handler can show another ad.
  const Showing closed = *showing_;
  showing_.reset();
  DestroyOverlay();
  FormatHandlers& h = closed.rewarded ? rewarded_ : inter_;
  const engine::AdInfo info = InfoFor(FormatName(closed.rewarded), closed.unit);
  if (closed.rewarded && !closed.rewardSent)
    engine::Log::Info("ads: rewarded video closed after " + std::to_string(static_cast<int>(closed.elapsed)) +
                      " s of " + std::to_string(static_cast<int>(closed.length)) + " s: no reward");
  if (closed.appOpen) {
    Queue([events = closed.appOpenEvents] {
      if (events.closed) events.closed();
    });
    return;
  }
  Queue([&h, id = closed.unit, info] { CallAll(h.hidden, id, info); });
}

// ---- app-open ads ----

void LocalAdsService::LoadAppOpenAd(const std::string& adUnitId, std::function<void(int, const std::string&)> done) {
  // This path does not depend on InitializeSdk. Failure is reported as ad id 0, and real ids start
  // at 1.
  if (adUnitId != settings_.appOpenAdUnitId) {
    Queue([done = std::move(done)] {
      if (done) done(0, "unknown ad unit");
    });
    return;
  }
  // A new load takes over from one still running.
  appOpenLoad_ = AppOpenLoad{settings_.loadSeconds, std::move(done)};
}

void LocalAdsService::ShowAppOpenAd(int adId, engine::AppOpenAdEvents events) {
  auto fail = [this, &events](const char* message) {
    Queue([failed = events.failedToPresent, message] {
      if (failed) failed(message);
    });
  };
  if (showing_) return fail("another ad is on screen");
  // Just the latest filled id is accepted, and the next line clears it, so each id shows once.
  if (adId <= 0 || adId != appOpenReady_) return fail("the ad is not loaded or was shown already");
  appOpenReady_ = 0;
  showing_ = Showing{false, settings_.appOpenAdUnitId, 0.0, settings_.interstitialSeconds, false, true, events};
  BuildOverlay();
  // Dollars to millionths, with the half added to round instead of truncate: 0.012 gives 12000.
  const long long micros = static_cast<long long>(settings_.interstitialRevenue * 1e6 + 0.5);
  Queue([events, micros] {
    if (events.opened) events.opened();
    if (events.impression) events.impression();
    if (events.paid) events.paid("USD", micros);
  });
}

std::string LocalAdsService::ShowingFormat() const {
  if (!showing_) return {};
  // Tested first, because an app-open ad has rewarded false and would otherwise be named an
  // interstitial.
  if (showing_->appOpen) return "appopen";
  return showing_->rewarded ? "rewarded" : "interstitial";
}

// ---- banner ----

void LocalAdsService::CreateBanner(const std::string& id, engine::BannerPosition position, float edgeGap) {
  if (!initialized_ || id != settings_.bannerAdUnitId) {
    engine::Log::Warning("ads: banner not created (service not initialised or unknown unit)");
    return;
  }
  DestroyBannerNode();
  // Starts from defaults, dropping any earlier load, visibility and background colour, so the
  // colour has to be set after creation.
  banner_ = Banner{};
  banner_.created = true;
  banner_.position = position;
  banner_.edgeGap = edgeGap;
  banner_.loadLeft = settings_.loadSeconds;
}

void LocalAdsService::SetBannerBackgroundColor(const std::string& id, float r, float g, float b, float a) {
  if (id != settings_.bannerAdUnitId) return;
  // Read when the strip is built; a strip already on screen keeps its colour until it is rebuilt.
  banner_.r = r, banner_.g = g, banner_.b = b, banner_.a = a;
}

void LocalAdsService::ShowBanner(const std::string& id) {
  if (id != settings_.bannerAdUnitId || !banner_.created) return;
  banner_.visible = true;
  // Before the load has finished only the wish to be visible is kept, and Advance builds the strip
  // once an ad arrives.
  if (banner_.loaded) BuildBanner();
}

void LocalAdsService::DestroyBanner(const std::string& id) {
  if (id != settings_.bannerAdUnitId) return;
  banner_ = Banner{};
  DestroyBannerNode();
}

// ---- the clock ----

void LocalAdsService::Advance(double seconds) {
  // Written as a negation so that NaN, like a negative step, counts as zero.
  if (!(seconds >= 0.0)) seconds = 0.0;
  for (bool rewarded : {false, true}) {
    for (auto& [id, unit] : rewarded ? rewardedUnits_ : interUnits_) {
      if (unit.state != UnitState::Loading) continue;
      unit.left -= seconds;
      // Finish only queues its event, so no handler can add units to the map while this loop walks
      // it.
      if (unit.left <= 0.0) Finish(unit, rewarded, id);
    }
  }
  if (appOpenLoad_) {
    appOpenLoad_->left -= seconds;
    if (appOpenLoad_->left <= 0.0) {
      // Moved out before the reset destroys the load that holds it.
      auto done = std::move(appOpenLoad_->done);
      appOpenLoad_.reset();
      std::uniform_real_distribution<double> draw(0.0, 1.0);
      // An id is used up only by a fill. A failed load leaves an earlier ready ad usable, while a
      // new fill replaces it.
      const int id = draw(appOpenRandom_) < settings_.fillRate ? nextAppOpenId_++ : 0;
      if (id > 0) appOpenReady_ = id;
      Queue([done = std::move(done), id] {
        if (done) done(id, id > 0 ? "" : "no ad to show");
      });
    }
  }
  if (banner_.created && !banner_.loaded) {
    banner_.loadLeft -= seconds;
    if (banner_.loadLeft <= 0.0) {
      // A banner that finds no fill asks again a load time later, as mediated banners do.
      if (DrawFill()) {
        banner_.loaded = true;
        if (banner_.visible) BuildBanner();
        const std::string id = settings_.bannerAdUnitId;
        const engine::AdInfo info = InfoFor("BANNER", id);
        Queue([this, id, info] {
          CallAll(bannerLoaded_, id, info);
          CallAll(bannerRevenue_, id, info);
        });
      } else {
        // The one-second floor keeps a load time of zero from drawing again on every call.
        banner_.loadLeft = std::max(settings_.loadSeconds, 1.0);
      }
    }
  }
  if (showing_) {
    showing_->elapsed += seconds;
    if (showing_->rewarded && !showing_->rewardSent && showing_->elapsed >= showing_->length) {
      // Set before the close below, so a single 15 s step on a 15 s video with autoClose queues
      // the reward first and hidden second, both delivered in this call.
      showing_->rewardSent = true;
      const std::string id = showing_->unit;
      const engine::AdInfo info = InfoFor("REWARDED", id);
      Queue([this, id, info] { CallAll(rewardReceived_, id, engine::AdReward{"reward", 1}, info); });
    }
    UpdateOverlay();
    if (options_.autoClose && showing_->elapsed >= showing_->length) CloseAd();
  }
  // Events raised by these handlers wait for the next call, as an SDK's callbacks would.
  std::vector<std::function<void()>> events;
  // The swap empties the queue first, so a handler that queues more cannot disturb the vector
  // being walked.
  events.swap(pending_);
  for (auto& e : events) e();
}

}  // namespace platform
