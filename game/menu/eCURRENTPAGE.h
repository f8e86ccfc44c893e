#pragma once
// The menu's page state (GoatMenuHandler::mCurrentPage) and the menu camera's
// target page. Mode is never assigned: the mode page runs under
// GoatSelection. The level-selection page has no value of its own.
namespace game {

enum class eCURRENTPAGE : int { Menu = 0, GoatSelection = 1, Settings = 2, Gift = 3, Theme = 5, Mode = 6 };

// "Menu", "GoatSelection", ... (the camera writes it into its log line).
inline const char* PageName(eCURRENTPAGE p) {
  switch (p) {
    case eCURRENTPAGE::Menu:
      return "Menu";
    case eCURRENTPAGE::GoatSelection:
      return "GoatSelection";
    case eCURRENTPAGE::Settings:
      return "Settings";
    case eCURRENTPAGE::Gift:
      return "Gift";
    case eCURRENTPAGE::Theme:
      return "Theme";
    case eCURRENTPAGE::Mode:
      return "Mode";
  }
  return "";
}

}  // namespace game
