#include "engine/spatial/Spline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

glm::vec3 BezierPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                      float u) {
  float v = 1.0f - u;
  return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

glm::vec3 BezierDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                           const glm::vec3& p3, float u) {
  float v = 1.0f - u;
  return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

constexpr float kEpsilon = 1e-6f;

}  // namespace

Spline::Spline(std::vector<glm::vec3> points, bool closed, float alpha) : closed_(closed) {
  SetPoints(std::move(points), alpha);
}

void Spline::SetPoints(std::vector<glm::vec3> points, float alpha) {
  points_ = std::move(points);
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  RebuildCatmullRom();
}

void Spline::SetKnots(std::vector<BezierKnot> knots) {
  points_.clear();
  knots_ = std::move(knots);
  dirty_ = true;
}

void Spline::SetClosed(bool closed) {
  if (closed_ == closed) return;
  closed_ = closed;
  if (!points_.empty()) RebuildCatmullRom();  // end tangents depend on it
  dirty_ = true;
}

size_t Spline::SegmentCount() const {
  if (knots_.size() < 2) return 0;
  return closed_ ? knots_.size() : knots_.size() - 1;
}

// Catmull-Rom as Bézier tangents (the Barry-Goldman form): with a = |Pi - Pi-1|^alpha and
// b = |Pi+1 - Pi|^alpha, both tangents at Pi lie along V = a^2 (Pi+1 - Pi) + b^2 (Pi - Pi-1);
// the out tangent is V / (3a(a+b)), the in tangent -V / (3b(a+b)). A missing or coincident
// neighbour is replaced by the mirror of the other one, which keeps the end segments straight
// at the ends instead of dividing by zero.
void Spline::RebuildCatmullRom() {
  const size_t n = points_.size();
  knots_.assign(n, BezierKnot{});
  for (size_t i = 0; i < n; ++i) {
    knots_[i].position = points_[i];
    if (n < 2) continue;
    const glm::vec3 p = points_[i];
    bool hasPrev = closed_ || i > 0, hasNext = closed_ || i + 1 < n;
    glm::vec3 prev = hasPrev ? points_[(i + n - 1) % n] : p;
    glm::vec3 next = hasNext ? points_[(i + 1) % n] : p;
    bool prevOk = hasPrev && glm::distance(prev, p) > kEpsilon;
    bool nextOk = hasNext && glm::distance(next, p) > kEpsilon;
    if (!prevOk && !nextOk) continue;  // isolated: zero tangents
    if (!prevOk) prev = 2.0f * p - next;
    if (!nextOk) next = 2.0f * p - prev;
    float a = std::pow(glm::distance(prev, p), alpha_);
    float b = std::pow(glm::distance(next, p), alpha_);
    glm::vec3 v = a * a * (next - p) + b * b * (p - prev);
    knots_[i].tangentOut = nextOk ? v / (3.0f * a * (a + b)) : glm::vec3(0.0f);
    knots_[i].tangentIn = prevOk ? -v / (3.0f * b * (a + b)) : glm::vec3(0.0f);
  }
  dirty_ = true;
}

void Spline::Prepare() const {
  if (!dirty_) return;
  dirty_ = false;
  segments_.clear();
  cumulative_.clear();
  length_ = 0.0f;
  const size_t count = SegmentCount();
  for (size_t s = 0; s < count; ++s) {
    const BezierKnot& a = knots_[s];
    const BezierKnot& b = knots_[(s + 1) % knots_.size()];
    Segment seg{a.position, a.position + a.tangentOut, b.position + b.tangentIn, b.position};
    // A segment between two copies of one point (with no handles) has no length and no
    // direction; keeping it would give a zero tangent where the curve has a clear one.
    float hull = glm::distance(seg.p0, seg.p1) + glm::distance(seg.p1, seg.p2) + glm::distance(seg.p2, seg.p3);
    if (hull > kEpsilon) segments_.push_back(seg);
  }
  if (segments_.empty()) return;
  cumulative_.reserve(segments_.size() * kSamplesPerSegment + 1);
  cumulative_.push_back(0.0f);
  glm::vec3 last = segments_[0].p0;
  for (const Segment& seg : segments_) {
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      glm::vec3 q = BezierPoint(seg.p0, seg.p1, seg.p2, seg.p3, float(i) / kSamplesPerSegment);
      length_ += glm::distance(last, q);
      cumulative_.push_back(length_);
      last = q;
    }
  }
}

float Spline::Length() const {
  Prepare();
  return length_;
}

float Spline::Normalise(float t) const {
  if (!std::isfinite(t)) return 0.0f;
  if (closed_) {
    if (t >= 0.0f && t <= 1.0f) return t;
    return t - std::floor(t);
  }
  return std::clamp(t, 0.0f, 1.0f);
}

void Spline::Locate(float distance, size_t& segment, float& u) const {
  const size_t last = cumulative_.size() - 1;
  distance = std::clamp(distance, 0.0f, length_);
  // First sample at or beyond the distance.
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
  size_t j = std::min(size_t(it - cumulative_.begin()), last);
  float g;  // global sample parameter: j samples in
  if (j == 0) {
    g = 0.0f;
  } else {
    float c0 = cumulative_[j - 1], c1 = cumulative_[j];
    float frac = c1 > c0 ? (distance - c0) / (c1 - c0) : 1.0f;
    g = float(j - 1) + frac;
  }
  float segF = g / kSamplesPerSegment;
  segment = std::min(size_t(segF), segments_.size() - 1);
  u = std::clamp(segF - float(segment), 0.0f, 1.0f);
}

SplineSample Spline::Evaluate(float t) const {
  Prepare();
  SplineSample out;
  if (knots_.empty()) return out;
  if (segments_.empty()) {
    out.position = knots_[0].position;
    return out;
  }
  t = Normalise(t);
  size_t s;
  float u;
  Locate(t * length_, s, u);
  const Segment& seg = segments_[s];
  out.position = BezierPoint(seg.p0, seg.p1, seg.p2, seg.p3, u);
  glm::vec3 d = BezierDerivative(seg.p0, seg.p1, seg.p2, seg.p3, u);
  if (glm::length(d) <= kEpsilon) {
    // A zero tangent handle makes the derivative vanish at the segment end; the chord of the
    // neighbourhood still gives the direction of travel.
    float e = 1e-3f;
    d = BezierPoint(seg.p0, seg.p1, seg.p2, seg.p3, std::min(1.0f, u + e)) -
        BezierPoint(seg.p0, seg.p1, seg.p2, seg.p3, std::max(0.0f, u - e));
  }
  float len = glm::length(d);
  out.tangent = len > kEpsilon * kEpsilon ? d / len : glm::vec3(0.0f);
  return out;
}

float Spline::DistanceAt(float t) const { return Normalise(t) * Length(); }

float Spline::TimeAtDistance(float distance) const {
  float len = Length();
  if (len <= 0.0f) return 0.0f;
  return Normalise(distance / len);
}

float Spline::NearestTime(const glm::vec3& p) const {
  if (Length() <= 0.0f) return 0.0f;
  constexpr int kCoarse = 256;
  float bestT = 0.0f, best = INFINITY;
  for (int i = 0; i <= kCoarse; ++i) {
    float t = float(i) / kCoarse;
    float d = glm::distance(EvaluatePosition(t), p);
    if (d < best) best = d, bestT = t;
  }
  // Golden-section refinement inside the neighbouring coarse steps.
  float lo = std::max(0.0f, bestT - 1.0f / kCoarse), hi = std::min(1.0f, bestT + 1.0f / kCoarse);
  const float r = 0.6180339887f;
  for (int k = 0; k < 30; ++k) {
    float a = hi - r * (hi - lo), b = lo + r * (hi - lo);
    if (glm::distance(EvaluatePosition(a), p) < glm::distance(EvaluatePosition(b), p)) hi = b;
    else lo = a;
  }
  return 0.5f * (lo + hi);
}

std::vector<glm::vec3> Spline::SamplePoints(size_t count) const {
  std::vector<glm::vec3> out;
  if (count == 0) return out;
  if (count == 1) return {EvaluatePosition(0.0f)};
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    float t = float(i) / float(count - 1);
    // For a closed curve t = 1 would wrap to the start, which is the same point; keep it.
    out.push_back(closed_ && i + 1 == count ? EvaluatePosition(0.0f) : EvaluatePosition(t));
  }
  return out;
}

}  // namespace engine
