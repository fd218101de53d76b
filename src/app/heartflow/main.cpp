// The heartflow executable: the game in a window, or headless for tests and automation.
#include "app/heartflow/App.h"
#include "app/heartflow/Options.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return app::Run(parsed.options);
}
