#pragma once
// Writes the simulator's results for designers: CSV tables, SVG plots and a short summary.
#include <filesystem>
#include <vector>

#include "app/sim/Playthrough.h"

namespace sim {

// Throws std::runtime_error naming the file when one cannot be written.
void WriteReport(const std::filesystem::path& dir, const std::vector<RunResult>& runs, int chapters);

}  // namespace sim
