#pragma once
// The ad manager's launch for the configuration targets: the start scene as
// the game builds it (stand-ins after it), the terms accepted before, and the
// three downloads answered from the fuzz input by a scripted HTTP service.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct RoadOutcome {
  bool finished = false;  // the common road ended within its frames
  bool loaded = false;    // the common file was read to its end
  std::vector<int> rotation;
  std::string exceptionLine;  // the first "Exception in " line, when one was logged
};

// Runs the launch on the three replies (an empty `app` is a 404).
RoadOutcome RunAdRoad(std::string_view geo, std::string_view app, std::string_view common);

}  // namespace fuzz
