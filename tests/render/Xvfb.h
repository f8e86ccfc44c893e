#pragma once
// A private X server for the window tests: Xvfb on a free display number,
// with Mesa's software renderer, so the tests draw the same on every machine.
#include <string>

namespace goat_test {

class Xvfb {
 public:
  // Starts the server and points DISPLAY at it; false (with `why`) when
  // Xvfb is missing or will not start.
  bool Start(std::string& why);
  void Stop();
  ~Xvfb() { Stop(); }

 private:
  int pid_ = -1;
};

}  // namespace goat_test
