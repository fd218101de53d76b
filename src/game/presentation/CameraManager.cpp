#include "game/presentation/CameraManager.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "game/dryer/OrganDryManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ConfigReader.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/ui/BannerRoom.h"

namespace game {

namespace {

CameraInfo ReadInfo(const ConfigNode& node) {
  node.ExpectOnly({"position", "zoomValue"});
  CameraInfo info;
  const ConfigNode pos = node["position"];
  if (!pos.IsList() || pos.Size() != 3) pos.Fail("must be a position [x, y, z]");
  // A camera frames the body, which lies within a few units of the heart.
  const auto at = [&pos](std::size_t i) { return pos[i].Float(-1000.0f, 1000.0f); };
  info.position = {at(0), at(1), at(2)};
  info.zoomValue = node["zoomValue"].Float(0.01f, 1000.0f);
  return info;
}

struct FramingsStore {
  std::mutex mutex;
  std::string path = std::string(HF_SOURCE_DIR) + "/assets/scenes/cameras.json";
  std::unique_ptr<CameraFramings> loaded;
};

FramingsStore& Store() {
  static FramingsStore store;
  return store;
}

}  // namespace

CameraFramings CameraFramings::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

CameraFramings CameraFramings::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"VeinConnector", "HeartAttack"});
  CameraFramings framings;
  framings.veinCamInfo = ReadInfo(root["VeinConnector"]);
  framings.heartCamInfo = ReadInfo(root["HeartAttack"]);
  return framings;
}

const CameraFramings& CameraFramings::Shared() {
  FramingsStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.loaded) store.loaded = std::make_unique<CameraFramings>(Load(store.path));
  return *store.loaded;
}

const std::string& CameraFramings::Path() { return Store().path; }

void CameraFramings::SetPath(std::string path) {
  FramingsStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.path = std::move(path);
  store.loaded.reset();
}

CameraInfo WithRoomAtBottom(const CameraInfo& info, float room, float top, float bottom) {
  if (room <= 0.0f || bottom - top <= room) return info;
  constexpr float kHalf = 1920.0f / 2.0f;
  const float scale = (bottom - top - room) / (bottom - top);
  CameraInfo out = info;
  out.zoomValue = info.zoomValue / scale;
  // The world row at `top` stays at `top`.
  const float worldTop = info.position.y + (kHalf - top) * info.zoomValue / kHalf;
  out.position.y = worldTop - (kHalf - top) * out.zoomValue / kHalf;
  return out;
}

void CameraManager::Awake() {
  const CameraFramings& framings = CameraFramings::Shared();
  auto make = [this](engine::Camera*& field, const char* name, const CameraInfo& info, CameraInfo& infoField) {
    infoField = info;
    if (field != nullptr) return;
    engine::Node& cam = node().CreateChild(name);
    cam.SetPosition(info.position);
    field = &cam.AddComponent<engine::Camera>();
    field->orthographic = true;
    field->orthographicSize = info.zoomValue;
  };
  make(veinConectorCamera, "VeinConectorCamera", framings.veinCamInfo, veinCamInfo);
  make(heartAttackCamera, "HeartAttackCamera", framings.heartCamInfo, heartCamInfo);
  // The body is what the game opens on; the heart attack camera waits for its mode.
  SetCameraActive(heartAttackCamera, false);
}

void CameraManager::SetCameraActive(engine::Camera* camera, bool active) {
  if (camera != nullptr) camera->node().SetActive(active);
}

void CameraManager::BindModeCameras() {
  GameManager* game = GameManager::Find();
  if (game == nullptr) return;
  if (organDryerCamera == nullptr && game->organDryManager != nullptr) organDryerCamera = game->organDryManager->dryerCam;
  if (skeletonCamera == nullptr && game->skeletonConstructManager != nullptr)
    skeletonCamera = game->skeletonConstructManager->skeletonCam;
  if (shootingCamera == nullptr && game->miniGameShootVirussManager != nullptr)
    shootingCamera = game->miniGameShootVirussManager->cameraMode;
  if (mouseCamera == nullptr && game->miniGameMouseVirusManager != nullptr)
    mouseCamera = game->miniGameMouseVirusManager->cameraMode;
}

engine::Camera* CameraManager::GetMainCamera() {
  BindModeCameras();
  GameManager* game = GameManager::Find();
  const PlayMode mode = game != nullptr ? game->playMode : PlayMode::VeinConnector;
  switch (mode) {
    case PlayMode::OrganDryer: return organDryerCamera;
    case PlayMode::SkeletonConstructor: return skeletonCamera;
    case PlayMode::HeartAttack: return heartAttackCamera;
    case PlayMode::MiniGameShooting: return game->miniGameMode == 1 ? mouseCamera : shootingCamera;
    case PlayMode::VeinConnector:
    case PlayMode::MuscleConstructor: break;
  }
  return veinConectorCamera;
}

void CameraManager::TurnOffAllCamera() {
  // The tapping game's camera is left alone: its game turns it off itself.
  for (engine::Camera* camera : {veinConectorCamera, heartAttackCamera, organDryerCamera, shootingCamera, skeletonCamera})
    SetCameraActive(camera, false);
}

void CameraManager::AnimateSize(engine::Camera* camera, float size, float seconds, std::function<void()> done) {
  engine::Tween& running = sizeTweens_[camera];
  running.Kill(true);
  running = world().tweens()
                .To([camera] { return camera->orthographicSize; }, [camera](float v) { camera->orthographicSize = v; },
                    size, seconds)
                .SetLink(camera->node());
  if (done) running.OnComplete(std::move(done));
}

void CameraManager::Frame(engine::Camera* camera, const CameraInfo& info) {
  if (camera == nullptr) return;
  TurnOffAllCamera();
  engine::Node& cam = camera->node();
  cam.SetActive(true);
  engine::Tween& move = moveTweens_[camera];
  move.Kill();
  move = world().tweens().Move(cam, info.position, kSwitchSeconds);
  AnimateSize(camera, info.zoomValue, kSwitchSeconds, nullptr);
}

CameraInfo CameraManager::VeinFraming() const { return WithRoomAtBottom(veinCamInfo, bannerRoom_, kBodyTop, kBodyBottom); }

void CameraManager::Update() {
  const float room = BannerRoom();
  if (room == bannerRoom_) return;
  const CameraInfo before = VeinFraming();
  bannerRoom_ = room;
  if (veinConectorCamera == nullptr || !veinConectorCamera->node().ActiveSelf()) return;
  // The body moves to its new framing; a doping zoom under way keeps its size and comes back to
  // the new framing when it ends.
  const CameraInfo after = VeinFraming();
  engine::Tween& move = moveTweens_[veinConectorCamera];
  move.Kill();
  move = world().tweens().Move(veinConectorCamera->node(), after.position, kSwitchSeconds);
  if (std::abs(veinConectorCamera->orthographicSize - before.zoomValue) < 1e-3f)
    AnimateSize(veinConectorCamera, after.zoomValue, kSwitchSeconds, nullptr);
}

void CameraManager::SwitchCamToVeinMode() { Frame(veinConectorCamera, VeinFraming()); }

void CameraManager::SwitchCamToHeartMode() { Frame(heartAttackCamera, heartCamInfo); }

void CameraManager::SwitchCamToDryMode() {
  TurnOffAllCamera();
  SetCameraActive(GetMainCamera(), true);
}

void CameraManager::SwitchCamToSkeletonMode() {
  TurnOffAllCamera();
  SetCameraActive(GetMainCamera(), true);
}

void CameraManager::SwitchCamToMiniGame() {
  TurnOffAllCamera();
  BindModeCameras();
  GameManager* game = GameManager::Find();
  const bool tapping = game != nullptr && game->miniGameMode == 1;
  SetCameraActive(tapping ? mouseCamera : shootingCamera, true);
}

void CameraManager::ZoomVeinCamera(float valueZoom, float timeZoom, std::function<void()> actionDone) {
  if (veinConectorCamera == nullptr) {
    if (actionDone) actionDone();
    return;
  }
  AnimateSize(veinConectorCamera, valueZoom, timeZoom, std::move(actionDone));
}

void CameraManager::ZoomVeinCameraDefault() { ZoomVeinCamera(VeinFraming().zoomValue, kSwitchSeconds, nullptr); }

}  // namespace game
