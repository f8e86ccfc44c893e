// goat: the game's executable. Headless for now; a desktop window will add
// its own run beside RunHeadless (chosen by an option), reusing Options and
// the script feeder.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "goat: " << parsed.error << " (see goat --help)\n";
    return app::kExitUsage;
  }
  if (parsed.options.help) {
    std::cout << app::UsageText();
    return app::kExitOk;
  }
  try {
    return app::RunHeadless(parsed.options, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "goat: " << e.what() << '\n';
    return app::kExitFailure;
  }
}
