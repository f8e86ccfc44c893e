// The executable's sources (all but main.cpp), for the in-process replays.
#include "app/HeadlessRun.cpp"
#include "app/Options.cpp"
#include "app/PrefsSetup.cpp"
#include "app/SceneDump.cpp"
#include "app/Script.cpp"
#include "app/Summary.cpp"
