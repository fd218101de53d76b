#include "game/ui/DebugConsole.h"

#include "engine/core/Node.h"
#include "game/ui/Widgets.h"

namespace game {

void DebugConsole::Awake() {
  ui::OnClick(btnToggle, [this] { Toggle(); });
  ui::SetActive(objLog, false);
}

void DebugConsole::Toggle() {
  open_ = !open_;
  ui::SetActive(objLog, open_);
}

std::string DebugConsole::ShownText() const {
  if (!source_) return "(no log source)";
  const std::vector<std::string> lines = source_();
  const size_t first = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
  std::string text;
  for (size_t i = first; i < lines.size(); ++i) {
    if (!text.empty()) text += '\n';
    text += lines[i];
  }
  return text;
}

void DebugConsole::Update() {
  if (open_) ui::SetText(txtLines, ShownText());
}

}  // namespace game
