#pragma once
// Every play mode is seen through its own camera. The manager knows them all, turns them on and
// off as the mode changes, frames the main-mode and heart attack cameras, zooms the main-mode
// camera for the doping boost, and answers which camera is the main one now. The side-mode and
// mini-game cameras belong to their managers and are taken from them on first use.
#include <functional>
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class ConfigNode;

// A camera's framing: world position and orthographic size.
struct CameraInfo {
  glm::vec3 position{0.0f, 0.0f, -10.0f};
  float zoomValue = 5.0f;
};

// The authored framings of the two cameras this manager frames (assets/scenes/cameras.json, keyed
// by play mode name). The side-mode cameras belong to their modes' scenes, which frame them.
struct CameraFramings {
  CameraInfo veinCamInfo;
  CameraInfo heartCamInfo;

  // Throws AssetError naming the file and the field for a broken asset.
  static CameraFramings Load(const std::string& path);
  static CameraFramings FromConfig(const ConfigNode& root);
  // The asset of this process, read on first use and kept; a failed read throws and is retried.
  static const CameraFramings& Shared();
  static const std::string& Path();
  // Changes the file Shared() reads (tests, tools); the next Shared() reads it again.
  static void SetPath(std::string path);
};

// The framing `info` with `room` canvas pixels freed at the bottom of the screen: the rows from
// `top` (canvas y) down stay in view, shrunk towards `top` so that what was at `bottom` ends
// `room` higher. The camera's view is 1920 canvas pixels tall whatever its size.
CameraInfo WithRoomAtBottom(const CameraInfo& info, float room, float top, float bottom);

class CameraManager : public engine::Component {
 public:
  // How long a switch moves and zooms the framed cameras.
  static constexpr float kSwitchSeconds = 0.5f;

  // --- scene references (the main-mode and heart attack cameras are made by Awake when empty) ---
  engine::Camera* veinConectorCamera = nullptr;
  CameraInfo veinCamInfo;
  engine::Camera* heartAttackCamera = nullptr;
  CameraInfo heartCamInfo;
  engine::Camera* organDryerCamera = nullptr;  // taken from the dryer manager when empty
  engine::Camera* skeletonCamera = nullptr;    // taken from the skeleton manager when empty
  engine::Camera* shootingCamera = nullptr;    // taken from the shooting game when empty
  engine::Camera* mouseCamera = nullptr;       // taken from the tapping game when empty

  // The camera of the current play mode; binds the side-mode cameras on the way.
  engine::Camera* GetMainCamera();
  // Deactivates every camera this manager switches (not the tapping game's).
  void TurnOffAllCamera();
  void SwitchCamToVeinMode();
  void SwitchCamToHeartMode();
  void SwitchCamToDryMode();
  void SwitchCamToSkeletonMode();
  void SwitchCamToMiniGame();
  // Zooms the main-mode camera to valueZoom over timeZoom seconds, then runs actionDone.
  void ZoomVeinCamera(float valueZoom, float timeZoom, std::function<void()> actionDone);
  // Zooms the main-mode camera back to its framing.
  void ZoomVeinCameraDefault();
  // The main-mode camera's framing now: the authored one, shrunk to leave the banner's room
  // under the upgrade row while a banner shows.
  CameraInfo VeinFraming() const;
  // The body's organs and jars lie between these canvas rows in the authored framing.
  static constexpr float kBodyTop = 340.0f, kBodyBottom = 1590.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BindModeCameras();
  void Frame(engine::Camera* camera, const CameraInfo& info);
  // Animates the camera's size; a size animation still running on it completes first (so a
  // doping burst waiting on a zoom still comes), then the new one starts from there.
  void AnimateSize(engine::Camera* camera, float size, float seconds, std::function<void()> done);
  static void SetCameraActive(engine::Camera* camera, bool active);

  float bannerRoom_ = 0.0f;
  std::map<engine::Camera*, engine::Tween> sizeTweens_;
  std::map<engine::Camera*, engine::Tween> moveTweens_;
};

}  // namespace game
