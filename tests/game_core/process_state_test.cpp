// The list of the game's process-wide values: complete (every static value
// field in the game's headers is on it), and able to put each one back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <string>
#include <vector>

#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"
#include "game/core/ProcessState.h"
#include "game/level/flow/GameplayManager.h"

namespace {

namespace fs = std::filesystem;

// "Class::field" for every `static inline` data member of the game's headers
// that is neither const nor a weak handle. The class is the header's name
// (one header per class).
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  const size_t b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The last identifier in `s` (a declarator's name once its initialiser is gone).
std::string LastWord(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && !(std::isalnum(static_cast<unsigned char>(s[end - 1])) || s[end - 1] == '_')) --end;
  size_t begin = end;
  while (begin > 0 && (std::isalnum(static_cast<unsigned char>(s[begin - 1])) || s[begin - 1] == '_'))
    --begin;
  return s.substr(begin, end - begin);
}

std::vector<std::string> StaticValueFields() {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GOAT_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::string t = Trim(line);
      const std::string head = "static inline ";
      if (t.rfind(head, 0) != 0) continue;
      const size_t semi = t.find(';');
      if (semi == std::string::npos) continue;
      const std::string rest = t.substr(head.size(), semi - head.size());
      if (rest.rfind("const", 0) == 0 || rest.find("Ref<") != std::string::npos)
        continue;  // constants, handles
      // Split at the top-level commas, dropping each declarator's initialiser.
      std::vector<std::string> declarators(1);
      int depth = 0;
      bool init = false;
      for (char c : rest) {
        if (c == '(' || c == '{' || c == '<') ++depth;
        if (c == ')' || c == '}' || c == '>') --depth;
        if (depth == 0 && c == ',') {
          declarators.emplace_back();
          init = false;
          continue;
        }
        if (depth == 0 && c == '=') init = true;
        if (!init && depth == 0 && c != '{' && c != '}' && c != '>') declarators.back() += c;
      }
      for (const std::string& d : declarators) {
        const std::string name = LastWord(d);
        if (!name.empty()) out.push_back(entry.path().stem().string() + "::" + name);
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ProcessState, EveryStaticValueFieldOfTheGameIsListed) {
  const std::vector<std::string> found = StaticValueFields();
  ASSERT_FALSE(found.empty()) << "the scan found no static fields at all";
  EXPECT_NE(std::find(found.begin(), found.end(), "GlobalVariables::g_sSceneToBeLoaded"), found.end());
  const std::vector<std::string> listed = game::ProcessState::Names();
  for (const std::string& f : found)
    EXPECT_NE(std::find(listed.begin(), listed.end(), f), listed.end())
        << f << " lives for the whole process: add it to game/core/ProcessState.cpp";
}

TEST(ProcessState, ResetPutsEveryChangedValueBack) {
  EXPECT_TRUE(game::ProcessState::Changed().empty());
  game::GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  game::GlobalVariables::g_iCurrentGoatSelected = 4;
  game::Loading::levelName = "Menu";
  game::GameplayManager::m_iCurrentScore = 120;
  const std::vector<std::string> changed = game::ProcessState::Changed();
  EXPECT_EQ(changed, (std::vector<std::string>{"GlobalVariables::g_sSceneToBeLoaded",
                                               "GlobalVariables::g_iCurrentGoatSelected",
                                               "Loading::levelName", "GameplayManager::m_iCurrentScore"}));
  game::ProcessState::Reset();
  EXPECT_TRUE(game::ProcessState::Changed().empty());
  EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(game::GlobalVariables::g_iCurrentGoatSelected, 1);
  EXPECT_EQ(game::Loading::levelName, "");
}

}  // namespace
