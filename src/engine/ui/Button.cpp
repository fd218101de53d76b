#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const Node* n = &node(); n; n = n->parent()) {
    for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown() { pressed_ = IsInteractable(); }
void Button::OnPointerUp() { pressed_ = false; }

}  // namespace engine
