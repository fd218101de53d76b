#pragma once
// The JSON snapshot of a running game that --state-out and the play script's "state" write.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

// time (game seconds), mode (the play mode's name), inited, panels (names of the visible
// panels) and records (every save record's stored text, parsed, under its key).
nlohmann::ordered_json StateSnapshot(engine::World& world);
// Writes it through a temporary file, so a reader never sees half a snapshot; only to a regular
// file or a new path. Throws OutputFileError naming the path and the reason.
void WriteStateSnapshot(engine::World& world, const std::filesystem::path& path);

}  // namespace app
