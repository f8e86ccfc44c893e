#pragma once
// Number work shared by the result pages: the 16-bit page total, the shown
// whole number, the coin wallet credit, and the score work that puts them
// together.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Log;
class PreferenceStore;
}  // namespace eng

namespace game {

// A page total is a 16-bit signed value: `value` rounded to the nearest whole
// number (halves to the even neighbour), clamped to -32768..32767. A clamp
// writes a log line naming `page`; a value that is not a number counts as 0.
int ToPageTotal(float value, eng::Log& log, std::string_view page);

// `value` shown with the number pattern "0": the nearest whole number, halves
// away from zero, never "-0".
std::string FormatWhole(float value);

// Adds `amount` to the coin wallet "TotalScoreInGame"; a sum past the range of
// the stored int stops at its end (logged) instead of wrapping.
void CreditWallet(eng::PreferenceStore& prefs, long long amount, eng::Log& log);

// The texts a result page fills in its score work.
struct ScoreRows {
  eng::Ref<eng::GameObject> score, timeBonus, total;
};

// The score work of a result page: shows `score`, the time bonus of
// `bonusPerSecond` for each second left on the level controller's clock (none,
// logged, without a level controller) and the page total of the two, credits
// that total to the wallet and returns it. A row without a text is logged
// under `page` and skipped.
int ScoreResultPage(const ScoreRows& rows, int score, float bonusPerSecond, std::string_view page,
                    eng::PreferenceStore& prefs, eng::Log& log);

}  // namespace game
