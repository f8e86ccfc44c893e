// The executable's sources are not in a library; the tests compile them here
// (all but main.cpp) and call them directly.
#include "app/HeadlessRun.cpp"
#include "app/Options.cpp"
#include "app/PrefsSetup.cpp"
#include "app/SceneDump.cpp"
#include "app/Script.cpp"
#include "app/Summary.cpp"
