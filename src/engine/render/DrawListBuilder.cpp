#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Layers.h"
#include "engine/ui/CanvasWalk.h"

namespace engine {

void AppendWorldVisuals(const World& world, DrawList& out) {
  Camera* cam = Camera::Main(world);
  if (!cam) return;
  RenderContext ctx(*cam, out);
  struct Item {
    const Renderer* r;
    float depth;
    size_t order;
  };
  std::vector<Item> items;
  size_t order = 0;
  for (Renderer* r : world.FindAll<Renderer>()) {
    ++order;
    if (!r->ShouldDraw() || !LayerMask::Contains(cam->cullingMask, r->node().layer)) continue;
    float depth = ctx.DepthOf(r->node().Position());
    if (!cam->orthographic && depth < cam->nearClipPlane) continue;  // behind the camera
    if (depth > cam->farClipPlane) continue;
    items.push_back({r, depth, order});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  for (const Item& it : items) it.r->Emit(ctx);
}

DrawList BuildDrawList(const World& world, const DrawList* overlay) {
  DrawList list;
  if (Camera* cam = Camera::Main(world)) list.clearColor = DrawColor::From(cam->backgroundColor);
  AppendWorldVisuals(world, list);
  CanvasWalk::Run(world, &list, nullptr);
  if (overlay) list.Append(*overlay);
  return list;
}

}  // namespace engine
