/*
 * Holds one static table of remote keys and answers from it: the whole table, one row by key, or
 * the defaults to register. A change to a row therefore changes both what is registered and the
 * range a fetched number is checked against.
 */
#include "game/analytics/RemoteKeys.h"

#include <array>

namespace game::Keys {
namespace {

using Kind = engine::RemoteDefault::Kind;
// Fills the upper bound of the Text rows, so there it sets no practical limit.
constexpr double kNoLimit = 1.0e12;
// A day, in the unit of each timing key: nothing a designer means is longer.
constexpr std::array<KeyInfo, 13> kTable{{
    {key_remote_aoa_active, true, Kind::Bool, "false", 0, 0},
    {key_remote_aoa_time_between_step, true, Kind::Number, "60", 0, 24 * 60},             // minutes
    {key_remote_aoa_show_first_time_active, true, Kind::Bool, "false", 0, 0},
    {key_remote_aoa_pause_time_need_to_show_ads, true, Kind::Number, "60", 0, 24 * 3600},  // seconds
    {key_remote_interstital_rate_time, true, Kind::Number, "180", 0, 24 * 3600},           // seconds
    {key_remote_room_pirce_w1, true, Kind::Text, "", 0, kNoLimit},
    {key_remote_room_pirce_w2, true, Kind::Text, "", 0, kNoLimit},
    {key_remote_room_vip_pirce_w2, true, Kind::Text, "", 0, kNoLimit},
    {key_remote_inter_reward_interspersed, true, Kind::Bool, "false", 0, 0},
    {key_remote_inter_reward_interspersed_time, true, Kind::Number, "10", 0, 1000},        // rewarded videos
    {key_remote_free_ads, true, Kind::Text, "", 0, kNoLimit},
    {key_remote_christmas_wait_time, false, Kind::Text, "", 0, kNoLimit},
    {key_remote_active_banner_ads, false, Kind::Bool, "", 0, 0},
}};

}  // namespace

std::span<const KeyInfo> Table() { return kTable; }

// Compares the text, not the pointers. An unknown key gives null; a found row is static and stays
// valid.
const KeyInfo* Find(const std::string& key) {
  for (const KeyInfo& info : kTable)
    if (key == info.key) return &info;
  return nullptr;
}

// Rows marked unregistered are skipped, so 11 of the 13 rows come back.
std::vector<engine::RemoteDefault> Defaults() {
  std::vector<engine::RemoteDefault> defaults;
  for (const KeyInfo& info : kTable)
    if (info.registered) defaults.push_back({info.key, info.kind, info.defaultText});
  return defaults;
}

}  // namespace game::Keys
