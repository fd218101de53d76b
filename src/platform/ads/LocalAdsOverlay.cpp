// What the local ads service draws: the full-screen advertisement with its countdown and close
// button, and the banner strip. Built from the engine's interface controls on a canvas layer of
// their own above the game's, so the play script and the pointer reach `btnCloseAd` like any
// other button, and a headless screenshot shows the ad as a window does.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdsService.h"

namespace platform {
namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;
// Above the game's panels and its debug console; the banner under a full-screen ad, as an SDK's
// interstitial covers its banner.
constexpr int kOverlayOrder = 5000;
constexpr int kBannerOrder = 4900;

// The advertisement's own look, unlike the game's: a cool slate with a bright sponsor yellow.
constexpr engine::Color kSlate = engine::Color::FromRGB(0x1F2A36);
constexpr engine::Color kSlateLight = engine::Color::FromRGB(0x2F4052);
constexpr engine::Color kSponsor = engine::Color::FromRGB(0xFFD43B);
constexpr engine::Color kInk = engine::Color::FromRGB(0x10161D);
constexpr engine::Color kPaper = engine::Color::FromRGB(0xF4F7FA);
constexpr engine::Color kTeal = engine::Color::FromRGB(0x2EC4B6);

// A child at a box given by its centre relative to the parent's centre, y down, canvas pixels.
engine::Node& Box(engine::Node& parent, const std::string& name, float x, float y, float w, float h) {
  engine::Node& node = parent.CreateChild(name);
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {w, h};
  rect.anchoredPosition = {x, -y};
  return node;
}

engine::Image& Fill(engine::Node& parent, const std::string& name, float x, float y, float w, float h,
                    engine::Color color, float corner) {
  engine::Node& node = Box(parent, name, x, y, w, h);
  auto& image = node.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = corner;
  return image;
}

engine::Text& Words(engine::Node& parent, const std::string& name, float x, float y, float w, float h,
                    const std::string& text, float size, engine::Color color, bool bold) {
  engine::Node& node = Box(parent, name, x, y, w, h);
  auto& label = node.AddComponent<engine::Text>(text);
  label.fontSize = size;
  label.color = color;
  label.bold = bold;
  return label;
}

engine::Node& Layer(engine::World& world, const std::string& name, int order) {
  engine::Node& root = world.CreateNode(name);
  root.SetActive(false);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = order;
  return root;
}

std::string Seconds(double left) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, left)))); }

}  // namespace

void LocalAdsService::AttachWorld(engine::World* world) {
  if (world == world_) return;
  // Nodes of a world that is going away are its to free.
  overlay_ = nullptr;
  countdown_ = closeHint_ = nullptr;
  bannerNode_ = nullptr;
  world_ = world;
  if (world_ && showing_) BuildOverlay();
  if (world_ && BannerShowing()) BuildBanner();
}

void LocalAdsService::BuildOverlay() {
  if (world_ == nullptr || !showing_) return;
  DestroyOverlay();
  const bool rewarded = showing_->rewarded;
  engine::Node& root = Layer(*world_, "AdsOverlay", kOverlayOrder);
  // The whole screen is the ad: presses stop here.
  Fill(root, "backdrop", 0, 0, kW, kH, kSlate, 0.0f);
  Fill(root, "glow", 0, -120, 900, 900, kSlateLight, 450.0f).raycastTarget = false;

  engine::Image& tag = Fill(root, "tag", -kW / 2 + 190, -kH / 2 + 80, 320, 70, kSponsor, 12.0f);
  Words(tag.node(), "text", 0, 0, 300, 60, "ADVERTISEMENT", 32.0f, kInk, true);
  engine::Text& format = Words(root, "format", -kW / 2 + 330, -kH / 2 + 150, 600, 50,
                               rewarded ? "Rewarded video" : showing_->appOpen ? "Welcome back" : "Sponsored break", 34.0f, kPaper.WithAlpha(0.7f), false);
  format.hAlign = engine::TextHAlign::Left;

  // The sponsor's "product": a can drawn in a few shapes.
  engine::Node& product = Box(root, "product", 0, -170, 600, 700);
  Fill(product, "can", 0, 40, 300, 520, kTeal, 60.0f);
  Fill(product, "band", 0, 40, 300, 160, kSponsor, 0.0f);
  Words(product, "brand", 0, 40, 280, 120, "FIZZ", 96.0f, kInk, true);
  Fill(product, "lid", 0, -235, 240, 40, kPaper.WithAlpha(0.85f), 20.0f);
  Fill(product, "shine", -95, 40, 36, 420, engine::Color(1, 1, 1, 0.25f), 18.0f);
  Words(root, "headline", 0, 330, 960, 90, "Stay bubbly all day long", 60.0f, kPaper, true);
  Words(root, "small", 0, 410, 960, 60, "A stand-in ad served by the local ads service", 30.0f,
        kPaper.WithAlpha(0.55f), false);

  engine::Image& learn = Fill(root, "btnLearnMore", 0, 560, 560, 120, kSponsor, 60.0f);
  Words(learn.node(), "text", 0, 0, 540, 100, "LEARN MORE", 48.0f, kInk, true);
  learn.node().AddComponent<engine::Button>().onClick.AddListener([this] {
    if (!showing_) return;
    const std::string id = showing_->unit;
    const engine::AdInfo info = InfoFor(showing_->rewarded ? "REWARDED" : "INTER", id);
    if (showing_->rewarded) Queue([this, id, info] {
        for (auto& h : std::vector<engine::AdEvent>(rewardedClicked_)) if (h) h(id, info);
      });
  });

  engine::Image& bar = Fill(root, "countdown", 0, kH / 2 - 190, 900, 110, kInk.WithAlpha(0.6f), 55.0f);
  countdown_ = &Words(bar.node(), "text", 0, 0, 880, 90, "", 44.0f, kPaper, true);

  engine::Image& close = Fill(root, "btnCloseAd", kW / 2 - 90, -kH / 2 + 90, 120, 120, kInk.WithAlpha(0.75f), 60.0f);
  close.outlineWidth = 4.0f;
  close.outlineColor = kPaper.WithAlpha(0.8f);
  Words(close.node(), "x", 0, -4, 100, 100, "\u2715", 64.0f, kPaper, true);
  close.node().AddComponent<engine::Button>().onClick.AddListener([this] { CloseAd(); });
  closeHint_ = &Words(root, "closeHint", kW / 2 - 250, -kH / 2 + 190, 480, 50, "", 28.0f, kSponsor, false);
  closeHint_->hAlign = engine::TextHAlign::Right;

  overlay_ = &root;
  UpdateOverlay();
  root.SetActive(true);
}

void LocalAdsService::UpdateOverlay() {
  if (overlay_ == nullptr || !showing_) return;
  const double left = showing_->length - showing_->elapsed;
  std::string line, hint;
  if (showing_->rewarded) {
    line = showing_->rewardSent ? "Reward earned! Close the ad to collect it" : "Reward in " + Seconds(left) + " s";
    hint = showing_->rewardSent ? "" : "Closing now gives no reward";
  } else {
    line = left > 0 ? "Ad ends in " + Seconds(left) + " s" : "Close the ad to go on";
  }
  countdown_->text = line;
  closeHint_->text = hint;
}

void LocalAdsService::DestroyOverlay() {
  if (overlay_ == nullptr) return;
  overlay_->SetActive(false);
  overlay_->Destroy();
  overlay_ = nullptr;
  countdown_ = closeHint_ = nullptr;
}

void LocalAdsService::BuildBanner() {
  if (world_ == nullptr) return;
  DestroyBannerNode();
  engine::Node& root = Layer(*world_, "AdsBanner", kBannerOrder);
  const bool top = banner_.position == engine::BannerPosition::TopCenter;
  const float y = top ? -kH / 2 + banner_.edgeGap + kBannerHeight / 2 : kH / 2 - banner_.edgeGap - kBannerHeight / 2;
  engine::Image& strip = Fill(root, "BannerAd", 0, y, kW, kBannerHeight,
                              engine::Color(banner_.r, banner_.g, banner_.b, banner_.a), 0.0f);
  Fill(strip.node(), "tag", -kW / 2 + 50, -kBannerHeight / 2 + 22, 64, 30, kSponsor, 6.0f).raycastTarget = false;
  Words(strip.node(), "tagText", -kW / 2 + 50, -kBannerHeight / 2 + 22, 64, 28, "AD", 20.0f, kInk, true);
  Fill(strip.node(), "can", -kW / 2 + 150, 0, 56, 90, kTeal, 14.0f).raycastTarget = false;
  Words(strip.node(), "text", 60, 0, 800, 80, "FIZZ  \u2022  Stay bubbly all day long", 38.0f, kPaper, true);
  bannerNode_ = &root;
  root.SetActive(true);
}

void LocalAdsService::DestroyBannerNode() {
  if (bannerNode_ == nullptr) return;
  bannerNode_->SetActive(false);
  bannerNode_->Destroy();
  bannerNode_ = nullptr;
}

}  // namespace platform
