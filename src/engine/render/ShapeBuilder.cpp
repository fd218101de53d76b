#include "engine/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
// A miter longer than this many half-widths is cut short, so sharp corners do not spike.
constexpr float kMiterLimit = 4.0f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

glm::vec2 SafeNormalize(glm::vec2 v) {
  float len = glm::length(v);
  return len > 1e-12f ? v / len : glm::vec2(0.0f);
}

// Drops consecutive duplicates (and a last point equal to the first when closed).
std::vector<glm::vec2> Clean(const std::vector<glm::vec2>& path, bool closed) {
  std::vector<glm::vec2> out;
  out.reserve(path.size());
  for (const glm::vec2& p : path) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (out.empty() || glm::distance(out.back(), p) > 1e-4f) out.push_back(p);
  }
  if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-4f) out.pop_back();
  return out;
}

// Per-vertex offset directions for a closed path, pointing outwards, with miter length.
std::vector<glm::vec2> OutwardMiters(const std::vector<glm::vec2>& path, float sign) {
  const size_t n = path.size();
  std::vector<glm::vec2> edgeNormals(n);
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 e = path[(i + 1) % n] - path[i];
    edgeNormals[i] = SafeNormalize(glm::vec2(e.y, -e.x) * sign);
  }
  std::vector<glm::vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = edgeNormals[(i + n - 1) % n], b = edgeNormals[i];
    glm::vec2 m = SafeNormalize(a + b);
    if (m == glm::vec2(0.0f)) m = b;  // a full turn back: use the next edge's normal
    float cosHalf = glm::dot(m, b);
    out[i] = m / std::max(cosHalf, 1.0f / kMiterLimit);
  }
  return out;
}

void AddQuad(DrawCommand& cmd, int a, int b, int c, int d) {
  cmd.indices.insert(cmd.indices.end(), {a, b, c, a, c, d});
}

int AddVertex(DrawCommand& cmd, glm::vec2 p, DrawColor c) {
  cmd.vertices.push_back({p, c});
  return int(cmd.vertices.size()) - 1;
}

// A ring of vertices from the path (colour `inner`) to path + miter * width (colour `outer`).
void AddBand(DrawCommand& cmd, const std::vector<glm::vec2>& path, const std::vector<glm::vec2>& miters,
             float width, DrawColor inner, DrawColor outer) {
  const int n = int(path.size());
  const int base = int(cmd.vertices.size());
  for (int i = 0; i < n; ++i) {
    AddVertex(cmd, path[i], inner);
    AddVertex(cmd, path[i] + miters[i] * width, outer);
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    AddQuad(cmd, base + 2 * i, base + 2 * i + 1, base + 2 * j + 1, base + 2 * j);
  }
}

bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float sign) {
  // Inside or on an edge, for a triangle of the given winding.
  return Cross(b - a, p - a) * sign >= 0.0f && Cross(c - b, p - b) * sign >= 0.0f &&
         Cross(a - c, p - c) * sign >= 0.0f;
}

// Every corner turns the same way, strictly, and the outline goes round once (the edges' x and y
// directions each change sign at most twice, which rules out stars).
bool StrictlyConvex(const std::vector<glm::vec2>& path, float sign) {
  const size_t n = path.size();
  int flipsX = 0, flipsY = 0;
  float lastDx = 0.0f, lastDy = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = path[(i + n - 1) % n], b = path[i], c = path[(i + 1) % n];
    if (!(Cross(b - a, c - b) * sign > 0.0f)) return false;
    const glm::vec2 e = c - b;
    if (e.x != 0.0f) {
      if (lastDx != 0.0f && (e.x > 0.0f) != (lastDx > 0.0f)) ++flipsX;
      lastDx = e.x;
    }
    if (e.y != 0.0f) {
      if (lastDy != 0.0f && (e.y > 0.0f) != (lastDy > 0.0f)) ++flipsY;
      lastDy = e.y;
    }
  }
  return flipsX <= 2 && flipsY <= 2;
}

}  // namespace

int ShapeBuilder::SegmentsFor(float radiusPixels, float sweepDegrees) {
  float sweep = std::fabs(sweepDegrees) * kDegToRad;
  float r = std::max(radiusPixels, 0.5f);
  float err = std::min(0.25f, r * 0.5f);
  float step = 2.0f * std::acos(1.0f - err / r);
  int n = int(std::ceil(sweep / std::max(step, 1e-3f)));
  int minimum = std::max(2, int(std::ceil(8.0f * sweep / (2.0f * kPi))));
  return std::clamp(n, minimum, 256);
}

std::vector<glm::vec2> ShapeBuilder::CirclePath(glm::vec2 center, float radius, int segments) {
  segments = std::max(3, segments);
  // The unit circle of each segment count is worked out once (the same cosines and sines each
  // time, so the points are the same to the bit).
  constexpr int kKept = 512;
  thread_local std::vector<std::vector<glm::vec2>> units(kKept + 1);
  std::vector<glm::vec2> scratch;
  std::vector<glm::vec2>& unit = segments <= kKept ? units[size_t(segments)] : scratch;
  if (unit.empty()) {
    unit.resize(size_t(segments));
    for (int i = 0; i < segments; ++i) {
      float a = 2.0f * kPi * float(i) / float(segments);
      unit[size_t(i)] = glm::vec2(std::cos(a), std::sin(a));
    }
  }
  std::vector<glm::vec2> out(unit.size());
  for (size_t i = 0; i < unit.size(); ++i) out[i] = center + radius * unit[i];
  return out;
}

std::vector<glm::vec2> ShapeBuilder::ArcPath(glm::vec2 center, float radius, float startDeg, float endDeg,
                                             int segments) {
  segments = std::max(1, segments);
  std::vector<glm::vec2> out(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    float a = (startDeg + (endDeg - startDeg) * float(i) / float(segments)) * kDegToRad;
    out[i] = center + radius * glm::vec2(std::cos(a), std::sin(a));
  }
  return out;
}

std::vector<glm::vec2> ShapeBuilder::RoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner) {
  float r = std::clamp(radius, 0.0f, 0.5f * std::min(std::fabs(rect.width), std::fabs(rect.height)));
  glm::vec2 mn = rect.Min(), mx = rect.Max();
  if (r <= 0.0f) return {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  segmentsPerCorner = std::max(1, segmentsPerCorner);
  std::vector<glm::vec2> out;
  out.reserve(4 * (segmentsPerCorner + 1));
  const glm::vec2 centers[4] = {{mn.x + r, mn.y + r}, {mx.x - r, mn.y + r}, {mx.x - r, mx.y - r}, {mn.x + r, mx.y - r}};
  const float starts[4] = {180.0f, 270.0f, 0.0f, 90.0f};
  for (int c = 0; c < 4; ++c) {
    auto arc = ArcPath(centers[c], r, starts[c], starts[c] + 90.0f, segmentsPerCorner);
    out.insert(out.end(), arc.begin(), arc.end());
  }
  return Clean(out, true);
}

std::vector<glm::vec2> ShapeBuilder::ClipHalfPlane(const std::vector<glm::vec2>& path, glm::vec2 normal,
                                                   float offset) {
  std::vector<glm::vec2> out;
  const size_t n = path.size();
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = path[i], b = path[(i + 1) % n];
    float da = glm::dot(a, normal) - offset, db = glm::dot(b, normal) - offset;
    if (da <= 0.0f) out.push_back(a);
    if ((da <= 0.0f) != (db <= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

std::vector<glm::vec2> ShapeBuilder::ClipBelowY(const std::vector<glm::vec2>& path, float level) {
  return ClipHalfPlane(path, {0.0f, 1.0f}, level);
}

Rect ShapeBuilder::Bounds(const std::vector<glm::vec2>& path) {
  if (path.empty()) return {};
  glm::vec2 mn = path[0], mx = path[0];
  for (const glm::vec2& p : path) mn = glm::min(mn, p), mx = glm::max(mx, p);
  return Rect::FromMinMax(mn, mx);
}

float ShapeBuilder::SignedArea2(const std::vector<glm::vec2>& path) {
  float a = 0.0f;
  for (size_t i = 0, n = path.size(); i < n; ++i) a += Cross(path[i], path[(i + 1) % n]);
  return a;
}

std::vector<int> ShapeBuilder::Triangulate(const std::vector<glm::vec2>& path) {
  std::vector<int> out;
  const int n = int(path.size());
  if (n < 3) return out;
  float area = SignedArea2(path);
  if (std::fabs(area) < 1e-9f) return out;
  const float sign = area > 0.0f ? 1.0f : -1.0f;
  out.reserve(3 * (n - 2));
  if (StrictlyConvex(path, sign)) {
    // Every corner is an ear and the first one is taken each time, so clipping would cut a fan
    // around the last vertex: the same triangles without the O(n^2) search (circles and rounded
    // rects, most of a frame's fills).
    for (int k = 0; k + 3 < n; ++k)
      if (std::fabs(Cross(path[k] - path[n - 1], path[k + 1] - path[k])) > 1e-9f) out.insert(out.end(), {n - 1, k, k + 1});
    if (std::fabs(Cross(path[n - 2] - path[n - 3], path[n - 1] - path[n - 2])) > 1e-9f)
      out.insert(out.end(), {n - 3, n - 2, n - 1});
    return out;
  }
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  while (v.size() > 3) {
    const int m = int(v.size());
    int ear = -1;
    int flattest = 0;
    float flattestCross = INFINITY;
    for (int i = 0; i < m; ++i) {
      glm::vec2 a = path[v[(i + m - 1) % m]], b = path[v[i]], c = path[v[(i + 1) % m]];
      float cr = Cross(b - a, c - b) * sign;
      if (std::fabs(cr) < flattestCross) flattestCross = std::fabs(cr), flattest = i;
      if (cr <= 0.0f) continue;  // reflex or collinear
      bool blocked = false;
      for (int k = 0; k < m && !blocked; ++k) {
        if (k == i || k == (i + m - 1) % m || k == (i + 1) % m) continue;
        glm::vec2 p = path[v[k]];
        if (p == a || p == b || p == c) continue;
        blocked = PointInTriangle(p, a, b, c, sign);
      }
      if (!blocked) {
        ear = i;
        break;
      }
    }
    if (ear < 0) {
      // No clean ear: the path touches or crosses itself. Cut the flattest corner so the loop
      // always ends; a collinear corner adds no visible triangle.
      ear = flattest;
    }
    int prev = v[(ear + m - 1) % m], cur = v[ear], next = v[(ear + 1) % m];
    if (std::fabs(Cross(path[cur] - path[prev], path[next] - path[cur])) > 1e-9f)
      out.insert(out.end(), {prev, cur, next});
    v.erase(v.begin() + ear);
  }
  if (std::fabs(Cross(path[v[1]] - path[v[0]], path[v[2]] - path[v[1]])) > 1e-9f)
    out.insert(out.end(), {v[0], v[1], v[2]});
  return out;
}

namespace {

// Fills of the last frames, by their input. Most shapes of a frame are where they were in the last
// one (panels, the body, veins under a still camera), and their fill is the same triangles again:
// the memo hands those back without cleaning, triangulating and mitring the outline anew. Two
// generations bound it: when the current one is full, the previous one goes and the current one
// becomes it; a fill found in the previous generation moves to the current one.
class FillMemo {
 public:
  struct Entry {
    std::vector<glm::vec2> path;
    DrawColor color;
    bool antiAlias = true;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // relative to the first vertex
  };

  static uint64_t Key(const std::vector<glm::vec2>& path, DrawColor color, bool antiAlias) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ path.size();
    auto mix = [&h](uint64_t v) {
      h = (h ^ v) * 0xbf58476d1ce4e5b9ull;
      h ^= h >> 31;
    };
    for (const glm::vec2& p : path) {
      uint64_t w;
      static_assert(sizeof(glm::vec2) == sizeof(w));
      std::memcpy(&w, &p, sizeof w);
      mix(w);
    }
    mix((uint64_t{color.r} << 24) | (uint64_t{color.g} << 16) | (uint64_t{color.b} << 8) | color.a |
        (uint64_t{antiAlias} << 32));
    return h;
  }

  const Entry* Find(uint64_t key, const std::vector<glm::vec2>& path, DrawColor color, bool antiAlias) {
    auto same = [&](const Entry& e) { return e.color == color && e.antiAlias == antiAlias && e.path == path; };
    if (auto it = current_.find(key); it != current_.end()) return same(it->second) ? &it->second : nullptr;
    auto it = previous_.find(key);
    if (it == previous_.end() || !same(it->second)) return nullptr;
    Entry moved = std::move(it->second);
    previous_.erase(it);
    return &Add(key, std::move(moved));
  }

  Entry& Add(uint64_t key, Entry entry) {
    if (current_.size() >= kGeneration) {
      previous_.swap(current_);
      current_.clear();
    }
    return current_.insert_or_assign(key, std::move(entry)).first->second;
  }

 private:
  static constexpr size_t kGeneration = 2048;
  std::unordered_map<uint64_t, Entry> current_, previous_;
};

thread_local FillMemo fillMemo;

}  // namespace

void ShapeBuilder::Fill(DrawCommand& cmd, const std::vector<glm::vec2>& rawPath, DrawColor color, bool antiAlias) {
  if (rawPath.size() < 3 || color.a == 0) return;
  const uint64_t key = FillMemo::Key(rawPath, color, antiAlias);
  const int firstVertex = int(cmd.vertices.size());
  if (const FillMemo::Entry* e = fillMemo.Find(key, rawPath, color, antiAlias)) {
    cmd.vertices.insert(cmd.vertices.end(), e->vertices.begin(), e->vertices.end());
    cmd.indices.reserve(cmd.indices.size() + e->indices.size());
    for (int i : e->indices) cmd.indices.push_back(firstVertex + i);
    return;
  }
  const size_t firstIndex = cmd.indices.size();
  FillUncached(cmd, rawPath, color, antiAlias);
  FillMemo::Entry entry;
  entry.path = rawPath;
  entry.color = color;
  entry.antiAlias = antiAlias;
  entry.vertices.assign(cmd.vertices.begin() + firstVertex, cmd.vertices.end());
  entry.indices.reserve(cmd.indices.size() - firstIndex);
  for (size_t i = firstIndex; i < cmd.indices.size(); ++i) entry.indices.push_back(cmd.indices[i] - firstVertex);
  fillMemo.Add(key, std::move(entry));
}

void ShapeBuilder::FillUncached(DrawCommand& cmd, const std::vector<glm::vec2>& rawPath, DrawColor color,
                                bool antiAlias) {
  std::vector<glm::vec2> path = Clean(rawPath, true);
  if (path.size() < 3 || color.a == 0) return;
  std::vector<int> tris = Triangulate(path);
  if (tris.empty()) return;
  const int base = int(cmd.vertices.size());
  for (const glm::vec2& p : path) AddVertex(cmd, p, color);
  for (int i : tris) cmd.indices.push_back(base + i);
  if (!antiAlias) return;
  const float sign = SignedArea2(path) > 0.0f ? 1.0f : -1.0f;
  auto miters = OutwardMiters(path, sign);
  const int n = int(path.size());
  const int ringBase = int(cmd.vertices.size());
  for (int i = 0; i < n; ++i) AddVertex(cmd, path[i] + miters[i] * kFringe, color.WithAlpha(0));
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    AddQuad(cmd, base + i, ringBase + i, ringBase + j, base + j);
  }
}

void ShapeBuilder::Stroke(DrawCommand& cmd, const std::vector<glm::vec2>& rawPath, float thickness, DrawColor color,
                          bool closed, bool antiAlias) {
  std::vector<glm::vec2> path = Clean(rawPath, closed);
  const int n = int(path.size());
  if (n < 2 || !(thickness > 0.0f) || color.a == 0) return;
  if (closed && n < 3) closed = false;
  float half = thickness * 0.5f;
  if (antiAlias && thickness < kFringe) {
    // Thinner than the fringe: draw a hairline whose opacity carries the width.
    color.a = uint8_t(std::lround(color.a * thickness / kFringe));
    half = 0.0f;
  }
  const float aa = antiAlias ? kFringe : 0.0f;
  // Left-hand normals with miter per vertex.
  const int segs = closed ? n : n - 1;
  std::vector<glm::vec2> segNormal(segs);
  for (int s = 0; s < segs; ++s) {
    glm::vec2 e = path[(s + 1) % n] - path[s];
    segNormal[s] = SafeNormalize(glm::vec2(-e.y, e.x));
  }
  std::vector<glm::vec2> miter(n);
  for (int i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
    glm::vec2 a = hasPrev ? segNormal[(i + segs - 1) % segs] : segNormal[0];
    glm::vec2 b = hasNext ? segNormal[i % segs] : segNormal[segs - 1];
    glm::vec2 m = SafeNormalize(a + b);
    if (m == glm::vec2(0.0f)) m = b;
    miter[i] = m / std::max(glm::dot(m, b), 1.0f / kMiterLimit);
  }
  const DrawColor clear = color.WithAlpha(0);
  const int base = int(cmd.vertices.size());
  const int per = antiAlias ? 4 : 2;
  for (int i = 0; i < n; ++i) {
    if (antiAlias) AddVertex(cmd, path[i] + miter[i] * (half + aa), clear);
    AddVertex(cmd, path[i] + miter[i] * half, color);
    AddVertex(cmd, path[i] - miter[i] * half, color);
    if (antiAlias) AddVertex(cmd, path[i] - miter[i] * (half + aa), clear);
  }
  for (int s = 0; s < segs; ++s) {
    int i = base + per * s, j = base + per * ((s + 1) % n);
    for (int k = 0; k + 1 < per; ++k) AddQuad(cmd, i + k, i + k + 1, j + k + 1, j + k);
  }
}

void ShapeBuilder::Halo(DrawCommand& cmd, const std::vector<glm::vec2>& rawPath, float width, DrawColor color) {
  std::vector<glm::vec2> path = Clean(rawPath, true);
  if (path.size() < 3 || !(width > 0.0f) || color.a == 0) return;
  float area = SignedArea2(path);
  if (std::fabs(area) < 1e-9f) return;
  auto miters = OutwardMiters(path, area > 0.0f ? 1.0f : -1.0f);
  AddBand(cmd, path, miters, width, color, color.WithAlpha(0));
}

void ShapeBuilder::RadialGradient(DrawCommand& cmd, glm::vec2 center, const std::vector<glm::vec2>& rawPath,
                                  DrawColor centerColor, DrawColor edgeColor) {
  std::vector<glm::vec2> path = Clean(rawPath, true);
  const int n = int(path.size());
  if (n < 3) return;
  const int c = AddVertex(cmd, center, centerColor);
  for (const glm::vec2& p : path) AddVertex(cmd, p, edgeColor);
  for (int i = 0; i < n; ++i) cmd.indices.insert(cmd.indices.end(), {c, c + 1 + i, c + 1 + (i + 1) % n});
}

// ---- complete commands ----

DrawCommand ShapeBuilder::MakeCircle(glm::vec2 center, float radius, DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Circle;
  cmd.center = center;
  cmd.radius = radius;
  cmd.color = color;
  if (radius > 0.0f) Fill(cmd, CirclePath(center, radius, SegmentsFor(radius)), color);
  return cmd;
}

DrawCommand ShapeBuilder::MakeRing(glm::vec2 center, float radius, float thickness, float startDeg, float endDeg,
                                   DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Ring;
  cmd.center = center;
  cmd.radius = radius;
  cmd.thickness = thickness;
  cmd.startAngle = startDeg;
  cmd.endAngle = endDeg;
  cmd.color = color;
  thickness = std::min(thickness, radius);
  if (radius <= 0.0f || thickness <= 0.0f || startDeg == endDeg) return cmd;
  float mid = radius - thickness * 0.5f;
  float sweep = endDeg - startDeg;
  if (std::fabs(sweep) >= 360.0f) {
    Stroke(cmd, CirclePath(center, mid, SegmentsFor(radius)), thickness, color, true);
  } else {
    Stroke(cmd, ArcPath(center, mid, startDeg, endDeg, SegmentsFor(radius, sweep)), thickness, color, false);
  }
  return cmd;
}

DrawCommand ShapeBuilder::MakeRoundedRect(const Rect& rect, float cornerRadius, DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::RoundedRect;
  cmd.rect = rect;
  cmd.cornerRadius = cornerRadius;
  cmd.color = color;
  if (!rect.Empty()) Fill(cmd, RoundedRectPath(rect, cornerRadius, SegmentsFor(cornerRadius, 90.0f)), color);
  return cmd;
}

DrawCommand ShapeBuilder::MakeRectOutline(const Rect& rect, float cornerRadius, float thickness, DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::RectOutline;
  cmd.rect = rect;
  cmd.cornerRadius = cornerRadius;
  cmd.thickness = thickness;
  cmd.color = color;
  if (rect.Empty() || thickness <= 0.0f) return cmd;
  float t = std::min(thickness, 0.5f * std::min(rect.width, rect.height));
  float h = t * 0.5f;
  Rect inner{rect.x + h, rect.y + h, rect.width - t, rect.height - t};
  float r = std::max(0.0f, cornerRadius - h);
  Stroke(cmd, RoundedRectPath(inner, r, SegmentsFor(cornerRadius, 90.0f)), t, color, true);
  return cmd;
}

DrawCommand ShapeBuilder::MakePolygon(std::vector<glm::vec2> points, DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Polygon;
  cmd.color = color;
  Fill(cmd, points, color);
  cmd.points = std::move(points);
  return cmd;
}

DrawCommand ShapeBuilder::MakePolyline(std::vector<glm::vec2> points, float thickness, DrawColor color, bool closed) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Polyline;
  cmd.color = color;
  cmd.thickness = thickness;
  Stroke(cmd, points, thickness, color, closed);
  cmd.points = std::move(points);
  return cmd;
}

DrawCommand ShapeBuilder::MakeText(std::string text, glm::vec2 position, float fontSize, DrawColor color,
                                   TextHAlign h, TextVAlign v, bool bold, float maxWidth) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Text;
  cmd.text = std::move(text);
  cmd.position = position;
  cmd.fontSize = fontSize;
  cmd.color = color;
  cmd.hAlign = h;
  cmd.vAlign = v;
  cmd.bold = bold;
  cmd.maxWidth = std::max(0.0f, maxWidth);
  return cmd;
}

DrawCommand ShapeBuilder::MakePushClip(const Rect& clip) {
  DrawCommand cmd;
  cmd.kind = DrawKind::PushClip;
  cmd.clipEnabled = true;
  cmd.clip = clip;
  return cmd;
}

DrawCommand ShapeBuilder::MakePopClip(bool stillClipped, const Rect& clip) {
  DrawCommand cmd;
  cmd.kind = DrawKind::PopClip;
  cmd.clipEnabled = stillClipped;
  cmd.clip = clip;
  return cmd;
}

}  // namespace engine
