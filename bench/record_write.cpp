// Cost of writing one save record: the settings record and a record of the circulation save's
// size and shape, each through the SQLite store (a durable transaction per write) and through the
// in-memory store (the format alone). Every write is timed on its own; the median and the 99th
// percentile are reported as counters in microseconds.
//
//   bench_record_write [--benchmark_filter=Sqlite] [--data-dir DIR]
//
// The SQLite file goes to a fresh folder under DIR (default: the system temp folder), so the
// figures depend on that file system's flush cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/foundation/BigNumber.h"
#include "game/save/SaveBase.h"
#include "game/save/SettingDataSave.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path g_dataRoot = fs::temp_directory_path();

struct Veins {
  int bodyType = 0;
  std::vector<int> level;
  template <class V>
  void Visit(V& v) {
    v.Field("bodyType", bodyType, game::record::Any{});
    v.Field("level", level, game::record::Each{game::record::Any{}});
  }
};

struct Blood {
  int bodyType = 0;
  float currentBlood = 0;
  template <class V>
  void Visit(V& v) {
    v.Field("bodyType", bodyType, game::record::Any{});
    v.Field("currentBlood", currentBlood, game::record::Any{});
  }
};

// The circulation save late in a chapter: seven organ paths of five veins, seven blood entries,
// broken veins, a large coin and the rest of its scalars.
class LargeSave : public game::SaveBase {
 public:
  std::vector<Veins> vensSaves;
  std::vector<Blood> bloodCountForBodyPath;
  std::vector<int> currentVeinNeedFixIDs{3, 5};
  int counters[12] = {4, 57, 311, 9000, 120, 40, 38, 21, 36, 7, 2, 1};
  float bloodCount = 380.5f, profitAmount = 1234.75f, currentTimeToRewatch = 33.3f;
  game::BigNumber bloodCoin = game::BigNumber::FromParts(512.337, 42);
  bool flags[8] = {true, false, true, false, true, false, false, true};
  std::string timeGetDoubleIncome = "12/23/2026 10:45:00";

  LargeSave() {
    for (int path = 1; path <= 7; ++path) {
      vensSaves.push_back({path, {3, 3, 2, 1, 1}});
      bloodCountForBodyPath.push_back({path, 917.25f * path});
    }
  }

  template <class V>
  void Visit(V& v) {
    static const char* const kCounters[12] = {
        "chapter",        "currentLevel",  "currentExp",      "currentMaxExp",
        "levelBloodSave", "levelVeinSave", "levelMergeSave",  "levelProfitSave",
        "countBodyDone",  "countAds",      "nextBodyPath",    "spare"};
    static const char* const kFlags[8] = {"onAddVein", "canAddVeinFix", "isComplete",
                                          "showTutorialFixVein", "inComex2", "inComex4",
                                          "onNoVirus", "spareFlag"};
    SaveBase::Visit(v);
    v.Field("vensSaves", vensSaves, game::record::Each{game::record::Nested{}});
    v.Field("bloodCountForBodyPath", bloodCountForBodyPath, game::record::Each{game::record::Nested{}});
    v.Field("currentVeinNeedFixIDs", currentVeinNeedFixIDs, game::record::Each{game::record::Any{}});
    for (int i = 0; i < 12; ++i) v.Field(kCounters[i], counters[i], game::record::Any{});
    v.Field("bloodCount", bloodCount, game::record::Any{});
    v.Field("profitAmount", profitAmount, game::record::Any{});
    v.Field("bloodCoin", bloodCoin, game::record::Any{});
    for (int i = 0; i < 8; ++i) v.Field(kFlags[i], flags[i], game::record::Any{});
    v.Field("currentTimeToRewatch", currentTimeToRewatch, game::record::Any{});
    v.Field("timeGetDoubleIncome", timeGetDoubleIncome, game::record::Any{});
  }

  void LoadData() override {
    SetStringSave("LargeSave");
    LargeSave stored;
    if (!ReadStored(*this, stored)) {
      IsMarkChangeData();
      SaveData();
    }
  }
};

// A fresh SQLite store in its own folder, removed afterwards.
class TempSqlite {
 public:
  TempSqlite() {
    dir_ = g_dataRoot / ("hf_bench_record_write_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_ = std::make_unique<platform::SqlitePreferenceStore>(dir_);
  }
  ~TempSqlite() {
    store_.reset();
    fs::remove_all(dir_);
  }
  engine::IPreferenceStore& store() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<platform::SqlitePreferenceStore> store_;
};

void Report(benchmark::State& state, std::vector<double>& micros, std::size_t bytes) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * (micros.size() - 1) + 0.5))];
  };
  state.counters["median_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["record_bytes"] = static_cast<double>(bytes);
}

// One write = change a field, mark, save (what every record operation does), then the frame's
// commit of that one write.
template <class Record, class Change>
void TimeWrites(benchmark::State& state, engine::IPreferenceStore& store, Change change) {
  Record record;
  record.SetStore(&store);
  record.LoadData();
  std::vector<double> micros;
  micros.reserve(4096);
  for (auto _ : state) {
    change(record);
    const auto start = std::chrono::steady_clock::now();
    record.IsMarkChangeData();
    record.SaveData();
    store.Flush();  // the frame's commit: the write is lasting once this returns
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  Report(state, micros, store.GetString(record.stringSave).size());
}

void ToggleSound(game::SettingDataSave& s) { s.soundOn = !s.soundOn; }
void AddCoin(LargeSave& s) { s.counters[2] += 1; }

void BM_SettingDataSave_Sqlite(benchmark::State& state) {
  TempSqlite db;
  TimeWrites<game::SettingDataSave>(state, db.store(), ToggleSound);
}
void BM_LargeRecord_Sqlite(benchmark::State& state) {
  TempSqlite db;
  TimeWrites<LargeSave>(state, db.store(), AddCoin);
}
void BM_SettingDataSave_Memory(benchmark::State& state) {
  platform::MemoryPreferenceStore store;
  TimeWrites<game::SettingDataSave>(state, store, ToggleSound);
}
void BM_LargeRecord_Memory(benchmark::State& state) {
  platform::MemoryPreferenceStore store;
  TimeWrites<LargeSave>(state, store, AddCoin);
}

BENCHMARK(BM_SettingDataSave_Sqlite)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_LargeRecord_Sqlite)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_SettingDataSave_Memory)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_LargeRecord_Memory)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

int main(int argc, char** argv) {
  // Our own option first; Google Benchmark rejects what it does not know.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      g_dataRoot = argv[++i];
      continue;
    }
    rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
