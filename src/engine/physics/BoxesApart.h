// A cheap first test before Box2D's exact overlap test of two shapes.
#pragma once

#include <box2d/b2_collision.h>

namespace engine {

/// Whether two shapes' own bounding boxes (b2Shape::ComputeAABB, skins included) are clearly
/// apart, so that b2TestOverlap would find no overlap. Box2D's tree hands out candidates by
/// enlarged boxes; most of the candidates a query meets are told apart here. The margin is
/// above the exact test's tolerance, so the answer never differs from it.
inline bool BoxesApart(const b2AABB& a, const b2AABB& b) {
  constexpr float kMargin = 1e-4f;
  return a.lowerBound.x > b.upperBound.x + kMargin || a.lowerBound.y > b.upperBound.y + kMargin ||
         b.lowerBound.x > a.upperBound.x + kMargin || b.lowerBound.y > a.upperBound.y + kMargin;
}

}  // namespace engine
