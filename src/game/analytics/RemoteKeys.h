#pragma once
// The remote-configuration keys, their registered defaults (in registration order) and the
// range a read number must keep. A key without a registered default reads false or 0 until a
// value is fetched.
#include <span>
#include <string>
#include <vector>

#include "engine/services/RemoteConfig.h"

namespace game::Keys {

inline constexpr const char* key_remote_aoa_active = "remote_aoa_active";
inline constexpr const char* key_remote_aoa_time_between_step = "remote_aoa_time_between_step";
inline constexpr const char* key_remote_aoa_show_first_time_active = "remote_aoa_show_first_time_active";
inline constexpr const char* key_remote_aoa_pause_time_need_to_show_ads = "remote_aoa_pause_time_need_to_show_ads";
inline constexpr const char* key_remote_interstital_rate_time = "remote_interstital_rate_time";
inline constexpr const char* key_remote_room_pirce_w1 = "room_price_w1";
inline constexpr const char* key_remote_room_pirce_w2 = "room_price_w2";
inline constexpr const char* key_remote_room_vip_pirce_w2 = "room_vip_price_w2";
inline constexpr const char* key_remote_inter_reward_interspersed = "remote_inter_reward_interspersed";
inline constexpr const char* key_remote_inter_reward_interspersed_time = "remote_inter_reward_interspersed_time";
inline constexpr const char* key_remote_free_ads = "time_free_ads";
inline constexpr const char* key_remote_christmas_wait_time = "christmas_wait_time";
inline constexpr const char* key_remote_active_banner_ads = "active_banner_ads";

// One key of the table.
struct KeyInfo {
  const char* key;
  bool registered;  // a default is registered
  engine::RemoteDefault::Kind kind;
  const char* defaultText;
  // The numbers a consumer accepts; a fetched value outside falls back to the default.
  double min;
  double max;
};

std::span<const KeyInfo> Table();
const KeyInfo* Find(const std::string& key);
// The defaults to register, in the table's order.
std::vector<engine::RemoteDefault> Defaults();

}  // namespace game::Keys
