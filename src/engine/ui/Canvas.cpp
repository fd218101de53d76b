#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
  Node* p = node().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = &node().AddComponent<RectTransform>();
  if (IsRootCanvas()) rt->Stretch();
  EventSystem::Ensure(world());
}

}  // namespace engine
