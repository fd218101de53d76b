#include "app/sim/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sim {
namespace {

std::ofstream Open(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::trunc);
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
  return out;
}

double Median(std::vector<double> v) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Minutes(double seconds) {
  if (std::isnan(seconds)) return "-";
  char t[32];
  std::snprintf(t, sizeof t, "%.1f", seconds / 60.0);
  return t;
}

struct Series {
  std::vector<std::pair<double, double>> points;
};

// A line chart: one polyline per series over shared axes, with ticks and labels.
void LineChart(const std::filesystem::path& file, const std::string& title, const std::string& xLabel,
               const std::string& yLabel, const std::vector<Series>& series, bool steps = false) {
  double xMax = 1, yMin = 0, yMax = 1;
  for (const auto& s : series)
    for (auto [x, y] : s.points) {
      xMax = std::max(xMax, x);
      yMax = std::max(yMax, y);
      yMin = std::min(yMin, y);
    }
  const double W = 900, H = 520, L = 80, R = 20, T = 50, B = 60;
  auto px = [&](double x) { return L + (W - L - R) * x / xMax; };
  auto py = [&](double y) { return H - B - (H - T - B) * (y - yMin) / (yMax - yMin); };
  std::ofstream out = Open(file);
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H
      << "' font-family='DejaVu Sans, sans-serif' font-size='13'>\n<rect width='100%' height='100%' fill='white'/>\n";
  out << "<text x='" << W / 2 << "' y='28' text-anchor='middle' font-size='18'>" << title << "</text>\n";
  for (int i = 0; i <= 5; ++i) {
    const double x = xMax * i / 5, y = yMin + (yMax - yMin) * i / 5;
    char xs[32], ys[32];
    std::snprintf(xs, sizeof xs, "%.0f", x);
    std::snprintf(ys, sizeof ys, "%.1f", y);
    out << "<line x1='" << px(x) << "' y1='" << T << "' x2='" << px(x) << "' y2='" << H - B << "' stroke='#eee'/>\n";
    out << "<line x1='" << L << "' y1='" << py(y) << "' x2='" << W - R << "' y2='" << py(y) << "' stroke='#eee'/>\n";
    out << "<text x='" << px(x) << "' y='" << H - B + 18 << "' text-anchor='middle'>" << xs << "</text>\n";
    out << "<text x='" << L - 8 << "' y='" << py(y) + 4 << "' text-anchor='end'>" << ys << "</text>\n";
  }
  out << "<line x1='" << L << "' y1='" << H - B << "' x2='" << W - R << "' y2='" << H - B << "' stroke='black'/>\n";
  out << "<line x1='" << L << "' y1='" << T << "' x2='" << L << "' y2='" << H - B << "' stroke='black'/>\n";
  out << "<text x='" << (L + W - R) / 2 << "' y='" << H - 15 << "' text-anchor='middle'>" << xLabel << "</text>\n";
  out << "<text transform='translate(20," << (T + H - B) / 2 << ") rotate(-90)' text-anchor='middle'>" << yLabel
      << "</text>\n";
  const char* colours[] = {"#d7263d", "#1b998b", "#2e86ab", "#f46036", "#5b2a86", "#c5d86d", "#8e1b2b", "#ffc94a"};
  int k = 0;
  for (const auto& s : series) {
    out << "<polyline fill='none' stroke-opacity='0.7' stroke-width='1.5' stroke='" << colours[k++ % 8] << "' points='";
    double lastY = 0;
    bool first = true;
    for (auto [x, y] : s.points) {
      if (steps && !first) out << px(x) << "," << py(lastY) << " ";
      out << px(x) << "," << py(y) << " ";
      lastY = y;
      first = false;
    }
    out << "'/>\n";
  }
  out << "</svg>\n";
}

// A bar chart of one value per label.
void BarChart(const std::filesystem::path& file, const std::string& title, const std::string& yLabel,
              const std::vector<std::pair<std::string, double>>& bars, double target = -1) {
  double yMax = target > 0 ? target * 1.2 : 1;
  for (const auto& [l, v] : bars) yMax = std::max(yMax, v * 1.1);
  const double W = 900, H = 480, L = 80, R = 20, T = 50, B = 90;
  const double slot = (W - L - R) / std::max<size_t>(1, bars.size());
  std::ofstream out = Open(file);
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H
      << "' font-family='DejaVu Sans, sans-serif' font-size='12'>\n<rect width='100%' height='100%' fill='white'/>\n";
  out << "<text x='" << W / 2 << "' y='28' text-anchor='middle' font-size='18'>" << title << "</text>\n";
  auto py = [&](double y) { return H - B - (H - T - B) * y / yMax; };
  for (int i = 0; i <= 4; ++i) {
    const double y = yMax * i / 4;
    char ys[32];
    std::snprintf(ys, sizeof ys, "%.1f", y);
    out << "<line x1='" << L << "' y1='" << py(y) << "' x2='" << W - R << "' y2='" << py(y) << "' stroke='#eee'/>\n";
    out << "<text x='" << L - 8 << "' y='" << py(y) + 4 << "' text-anchor='end'>" << ys << "</text>\n";
  }
  for (size_t i = 0; i < bars.size(); ++i) {
    const double x = L + slot * static_cast<double>(i) + slot * 0.15;
    const double v = std::isnan(bars[i].second) ? 0 : bars[i].second;
    out << "<rect x='" << x << "' y='" << py(v) << "' width='" << slot * 0.7 << "' height='" << py(0) - py(v)
        << "' fill='#d7263d'/>\n";
    out << "<text transform='translate(" << x + slot * 0.35 << "," << H - B + 14 << ") rotate(40)'>" << bars[i].first
        << "</text>\n";
  }
  if (target > 0)
    out << "<line x1='" << L << "' y1='" << py(target) << "' x2='" << W - R << "' y2='" << py(target)
        << "' stroke='black' stroke-dasharray='6,4'/>\n";
  out << "<line x1='" << L << "' y1='" << H - B << "' x2='" << W - R << "' y2='" << H - B << "' stroke='black'/>\n";
  out << "<text transform='translate(20," << (T + H - B) / 2 << ") rotate(-90)' text-anchor='middle'>" << yLabel
      << "</text>\n</svg>\n";
}

}  // namespace

void WriteReport(const std::filesystem::path& dir, const std::vector<RunResult>& runs, int chapters) {
  {
    std::ofstream m = Open(dir / "milestones.csv");
    m << "seed,chapter,milestone,game_seconds\n";
    for (const auto& r : runs)
      for (const auto& e : r.milestones) m << r.seed << "," << e.chapter << "," << e.what << "," << e.seconds << "\n";
  }
  {
    std::ofstream s = Open(dir / "samples.csv");
    s << "seed,chapter,game_seconds,coin_log10,level,organs_unlocked,in_heart_attack\n";
    for (const auto& r : runs)
      for (const auto& e : r.samples)
        s << r.seed << "," << e.chapter << "," << e.seconds << "," << e.coinLog10 << "," << e.level << "," << e.organs
          << "," << (e.heartAttack ? 1 : 0) << "\n";
  }
  {
    std::ofstream c = Open(dir / "chapters.csv");
    c << "seed,chapter,finished,game_seconds,heart_attack_seconds,heart_attack_share,heart_attacks,ads_watched,"
         "boosts_taken,taps,purchases,repairs,shocks,final_level\n";
    for (const auto& r : runs)
      for (const auto& e : r.chapters)
        c << r.seed << "," << e.chapter << "," << (e.finished ? 1 : 0) << "," << e.seconds << "," << e.heartAttackSeconds
          << "," << (e.seconds > 0 ? e.heartAttackSeconds / e.seconds : 0) << "," << e.heartAttacks << ","
          << e.adsWatched << "," << e.boostsTaken << "," << e.taps << "," << e.purchases << "," << e.repairs << ","
          << e.shocks << "," << e.finalLevel << "\n";
  }

  // Plots: coin and level over time (chapter 1 and on), heart attack share per run, and the
  // median minute of each milestone.
  std::vector<Series> coin, level;
  for (const auto& r : runs) {
    Series c, l;
    for (const auto& s : r.samples) {
      c.points.push_back({s.seconds / 60, s.coinLog10});
      l.points.push_back({s.seconds / 60, static_cast<double>(s.level)});
    }
    coin.push_back(c);
    level.push_back(l);
  }
  LineChart(dir / "coin.svg", "Blood coin over time (one line per run)", "game minutes", "log10 blood coin", coin);
  LineChart(dir / "level.svg", "Player level over time (one line per run)", "game minutes", "level", level, true);
  std::vector<std::pair<std::string, double>> share;
  for (const auto& r : runs)
    for (const auto& c : r.chapters)
      share.push_back({"seed " + std::to_string(r.seed) + " ch" + std::to_string(c.chapter),
                       c.seconds > 0 ? 100 * c.heartAttackSeconds / c.seconds : 0});
  BarChart(dir / "heart_attack.svg", "Time in heart attack per chapter (target under 5 %)", "% of the chapter", share, 5);

  // Milestones in the order the median run reaches them.
  std::map<std::pair<int, std::string>, std::vector<double>> times;
  for (const auto& r : runs) {
    // When each chapter began in this run: its "chapter N" milestone (the first at 0).
    std::map<int, double> starts;
    for (const auto& e : r.milestones)
      if (e.what == "chapter " + std::to_string(e.chapter)) starts[e.chapter] = e.seconds;
    for (const auto& e : r.milestones) {
      if (e.what.rfind("level ", 0) == 0) {
        const int lv = std::stoi(e.what.substr(6));
        if (lv % 10 != 0 && lv != 5) continue;  // every tenth level keeps the table readable
      }
      const auto start = starts.find(e.chapter);
      times[{e.chapter, e.what}].push_back(e.seconds - (start != starts.end() ? start->second : 0.0));
    }
  }
  std::vector<std::tuple<int, double, std::string, size_t>> rows;
  for (const auto& [key, v] : times) rows.push_back({key.first, Median(v), key.second, v.size()});
  std::sort(rows.begin(), rows.end());
  std::vector<std::pair<std::string, double>> bars;
  for (const auto& [ch, med, what, n] : rows)
    if (ch == 1 && what.rfind("chapter", 0) != 0) bars.push_back({what, med / 60});
  BarChart(dir / "milestones.svg", "Chapter 1: median game minutes to each milestone", "minutes", bars);

  std::ofstream md = Open(dir / "report.md");
  md << "# Balance report\n\n" << runs.size() << " seeded bot playthroughs of up to " << chapters
     << " chapter(s). Tables: `milestones.csv`, `samples.csv`, `chapters.csv`; plots: `milestones.svg`, "
        "`coin.svg`, `level.svg`, `heart_attack.svg`.\n\n";
  md << "## Median minutes from the chapter's start\n\n| chapter | milestone | median minutes | runs reaching it |\n|---|---|---|---|\n";
  for (const auto& [ch, med, what, n] : rows) md << "| " << ch << " | " << what << " | " << Minutes(med) << " | " << n << " |\n";
  md << "\n## Chapters\n\n| chapter | finished | median minutes | median heart attack share | heart attacks (median) |\n|---|---|---|---|---|\n";
  for (int ch = 1; ch <= chapters; ++ch) {
    std::vector<double> mins, shares, counts;
    int finished = 0, total = 0;
    for (const auto& r : runs)
      for (const auto& c : r.chapters)
        if (c.chapter == ch) {
          ++total;
          finished += c.finished ? 1 : 0;
          mins.push_back(c.seconds);
          shares.push_back(c.seconds > 0 ? 100 * c.heartAttackSeconds / c.seconds : 0);
          counts.push_back(c.heartAttacks);
        }
    char share[32];
    std::snprintf(share, sizeof share, "%.1f %%", Median(shares));
    md << "| " << ch << " | " << finished << "/" << total << " | " << Minutes(Median(mins)) << " | " << share << " | "
       << Median(counts) << " |\n";
  }
}

}  // namespace sim
