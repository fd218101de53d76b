#pragma once
// A curve through authored points, parameterised by distance: t = 0.5 is halfway along the
// curve's length, not halfway through its knots. Coordinates are whatever space the points are
// in (a SplineContainer keeps them local to its node).
//
// Two ways to author it:
//  - points with Catmull-Rom interpolation (the curve passes through every point). alpha 0 is
//    uniform, 0.5 centripetal (no cusps or self-loops on uneven spacing; the default), 1 chordal.
//  - Bézier knots, each a position with an in and an out tangent (relative to the position).
// Either may be closed (the last point joins the first). Internally every segment is a cubic
// Bézier, with a table of arc lengths for the distance parameterisation.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct BezierKnot {
  glm::vec3 position{0.0f};
  glm::vec3 tangentIn{0.0f};   // relative to position; the curve arrives along -tangentIn
  glm::vec3 tangentOut{0.0f};  // relative to position; the curve leaves along tangentOut
};

struct SplineSample {
  glm::vec3 position{0.0f};
  glm::vec3 tangent{0.0f};  // unit length; zero for a curve without length
};

class Spline {
 public:
  Spline() = default;
  // A Catmull-Rom curve through points.
  explicit Spline(std::vector<glm::vec3> points, bool closed = false, float alpha = 0.5f);

  void SetPoints(std::vector<glm::vec3> points, float alpha = 0.5f);
  void SetKnots(std::vector<BezierKnot> knots);
  void SetClosed(bool closed);
  bool Closed() const { return closed_; }
  // The authored knots (for a Catmull-Rom curve, its points with the derived tangents).
  const std::vector<BezierKnot>& Knots() const { return knots_; }
  size_t Count() const { return knots_.size(); }
  size_t SegmentCount() const;

  float Length() const;
  // t in 0..1 by distance; outside that range it is clamped (wrapped when closed).
  SplineSample Evaluate(float t) const;
  glm::vec3 EvaluatePosition(float t) const { return Evaluate(t).position; }
  glm::vec3 EvaluateTangent(float t) const { return Evaluate(t).tangent; }
  // Conversions between normalised time and distance along the curve.
  float DistanceAt(float t) const;
  float TimeAtDistance(float distance) const;
  // The normalised time of the curve point nearest to p (sampled, then refined).
  float NearestTime(const glm::vec3& p) const;

  // Samples of the curve's polyline used for the length table, evenly spaced by distance.
  std::vector<glm::vec3> SamplePoints(size_t count) const;

 private:
  struct Segment {
    glm::vec3 p0, p1, p2, p3;  // cubic Bézier control points
  };
  static constexpr int kSamplesPerSegment = 32;

  void RebuildCatmullRom();
  void Prepare() const;
  // Segment index and local parameter u (0..1, by the Bézier parameter) at a distance.
  void Locate(float distance, size_t& segment, float& u) const;
  float Normalise(float t) const;

  std::vector<BezierKnot> knots_;
  std::vector<glm::vec3> points_;  // the Catmull-Rom source points, empty for Bézier authoring
  float alpha_ = 0.5f;
  bool closed_ = false;

  mutable bool dirty_ = true;
  mutable std::vector<Segment> segments_;
  // cumulative_[s * (kSamplesPerSegment + 1) + i]: distance from the curve start to sample i of
  // segment s (sample i at u = i / kSamplesPerSegment).
  mutable std::vector<float> cumulative_;
  mutable float length_ = 0.0f;
};

}  // namespace engine
