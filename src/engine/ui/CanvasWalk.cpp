#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct State {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  Color dim = Color::White();
  std::vector<UIDrawContext::Scale> scales;
  bool clipped = false;
  Rect clip;
};

void ApplyGroups(const Node& n, State& s) {
  for (CanvasGroup* g : n.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      s.alpha = g->alpha;
      s.blocksRaycasts = g->blocksRaycasts;
    } else {
      s.alpha *= g->alpha;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
  }
}

// Groups above a canvas layer still apply to it.
State Inherited(const Node& layerNode) {
  std::vector<const Node*> chain;
  for (const Node* n = layerNode.parent(); n; n = n->parent()) chain.push_back(n);
  State s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyGroups(**it, s);
  return s;
}

void CollectLayers(Node& n, std::vector<Canvas*>& out) {
  if (!n.ActiveSelf() || n.IsDestroying()) return;
  if (Canvas* c = n.GetComponent<Canvas>(); c && c->enabled() && c->IsSortingLayer()) out.push_back(c);
  for (Node* child : n.Children()) CollectLayers(*child, out);
}

class Walker {
 public:
  Walker(DrawList* out, std::vector<UIHitEntry>* hits) : out_(out), hits_(hits) {}

  void Visit(Node& n, State s, bool isLayerRoot) {
    if (!n.ActiveSelf() || n.IsDestroying()) return;
    if (!isLayerRoot) {
      if (Canvas* c = n.GetComponent<Canvas>(); c && c->enabled() && c->IsSortingLayer()) return;  // its own layer
    }
    RectTransform* rt = n.GetComponent<RectTransform>();
    if (rt) rt->ApplyLayout();
    ApplyGroups(n, s);
    if (Button* b = n.GetComponent<Button>(); b && b->enabled()) {
      if (!b->IsInteractable()) {
        const Color& d = b->disabledColor;
        s.dim = {s.dim.r * d.r, s.dim.g * d.g, s.dim.b * d.b, s.dim.a * d.a};
      } else {
        // A button that can be pressed looks pressable, even inside one that cannot (a video
        // offer on a greyed purchase): only buttons dim, so it starts undimmed.
        s.dim = Color::White();
        if (b->IsPressed() && rt && b->pressedScale != 1.0f) s.scales.push_back({rt->ScreenPosition(), b->pressedScale});
      }
    }

    if (out_ && s.alpha > 0.0f) {
      UIDrawContext ctx;
      ctx.out = out_;
      ctx.tint = {s.dim.r, s.dim.g, s.dim.b, s.dim.a * s.alpha};
      ctx.scales = s.scales;
      for (Graphic* g : n.GetComponents<Graphic>())
        if (g->enabled()) g->Emit(ctx);
    }
    if (hits_ && s.blocksRaycasts) {
      for (Graphic* g : n.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) hits_->push_back({g, s.clipped, s.clip});
    }

    bool masked = false;
    State before = s;
    if (RectMask* m = n.GetComponent<RectMask>(); m && m->enabled() && rt) {
      Rect r = rt->ScreenRect();
      s.clip = s.clipped ? s.clip.Intersect(r) : r;
      s.clipped = true;
      masked = true;
      if (out_) out_->commands.push_back(ShapeBuilder::MakePushClip(s.clip));
    }
    for (Node* child : n.Children()) Visit(*child, s, false);
    if (masked && out_) out_->commands.push_back(ShapeBuilder::MakePopClip(before.clipped, before.clip));
  }

 private:
  DrawList* out_;
  std::vector<UIHitEntry>* hits_;
};

}  // namespace

std::vector<Canvas*> CanvasWalk::Layers(const World& world) {
  std::vector<Canvas*> layers;
  for (Node* top : world.TopLevelNodes()) CollectLayers(*top, layers);
  // Hidden under an inactive ancestor: CollectLayers stops at inactive nodes already.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return layers;
}

void CanvasWalk::Run(const World& world, DrawList* out, std::vector<UIHitEntry>* hits) {
  Walker walker(out, hits);
  for (Canvas* layer : Layers(world)) {
    Node& n = layer->node();
    if (!layer->IsRootCanvas()) {
      if (RectTransform* rt = n.GetComponent<RectTransform>()) rt->UpdateLayout();
    }
    walker.Visit(n, Inherited(n), true);
  }
}

}  // namespace engine
