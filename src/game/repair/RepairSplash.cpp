/*
 * Replays the splash whenever its node is enabled: it pops from a quarter of its size to full,
 * fades the shape and then deactivates the node.
 */
#include "game/repair/RepairSplash.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"

namespace game {

void RepairSplash::OnEnable() {
  // Ends a run still in progress, whose closing callback could otherwise hide the node midway.
  play_.Kill();
  engine::Node& n = node();
  n.localScale = glm::vec3(size * 0.25f);
  if (shape != nullptr) shape->color.a = 1.0f;
  engine::ShapeRenderer* s = shape;
  auto& tw = world().tweens();
  engine::Sequence seq = tw.NewSequence();
  seq.Append(tw.Scale(n, size, kPopSeconds).SetEase(engine::Ease::OutBack));
  if (s != nullptr)
    seq.Append(tw.To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, 0.0f, kFadeSeconds));
  else
    seq.AppendInterval(kFadeSeconds);
  seq.AppendCallback([&n] { n.SetActive(false); });
  play_ = engine::Tween(seq);
  play_.SetLink(n);
}

}  // namespace game
