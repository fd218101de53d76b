#include "app/heartflow/StateSnapshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "app/heartflow/OutputFile.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayMode.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelType.h"

namespace app {
namespace {

// Every record key the game stores, in record order.
constexpr const char* kRecordKeys[] = {"ALManagerAndSave", "ResourseSave",          "TutorialSave",
                                       "OrganDryerSave",   "BodyDataSave",          "SkeletonConstructSave",
                                       "SettingDataSave"};

}  // namespace

nlohmann::ordered_json StateSnapshot(engine::World& world) {
  nlohmann::ordered_json state;
  state["time"] = world.time().time;
  auto* gm = game::GameManager::Find();
  state["mode"] = gm ? std::string(game::EnumName(gm->GetPlayMode())) : "";
  state["inited"] = gm ? gm->inited : false;

  nlohmann::ordered_json panels = nlohmann::ordered_json::array();
  if (auto* ui = game::UIManager::Find()) {
    for (const auto& [type, node] : ui->listPanel) {
      if (node && node->ActiveInHierarchy()) panels.push_back(std::string(game::EnumName(type)));
    }
  }
  state["panels"] = panels;

  nlohmann::ordered_json records = nlohmann::ordered_json::object();
  auto& store = world.services().Store();
  for (const char* key : kRecordKeys) {
    if (!store.HasKey(key)) continue;
    std::string text = store.GetString(key);
    // A record that does not parse is shown as its text, so the snapshot still tells the truth.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    records[key] = parsed.is_discarded() ? nlohmann::ordered_json(text) : parsed;
  }
  state["records"] = records;
  return state;
}

void WriteStateSnapshot(engine::World& world, const std::filesystem::path& path) {
  // Invalid UTF-8 in a stored text is shown replaced rather than failing the whole snapshot.
  const std::string text =
      StateSnapshot(world).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  WriteOutputFile(path, "state snapshot", [&](const std::filesystem::path& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(std::strerror(errno));
    out << text;
    out.flush();
    if (!out) throw std::runtime_error(errno ? std::strerror(errno) : "write failed");
  });
}

}  // namespace app
