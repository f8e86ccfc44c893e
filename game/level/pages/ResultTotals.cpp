#include "game/level/pages/ResultTotals.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

namespace {
constexpr int kTotalMin = -32768;
constexpr int kTotalMax = 32767;

void SetText(eng::Log& log, const eng::Ref<eng::GameObject>& obj, const std::string& text,
             std::string_view page, const char* what) {
  eng::ScreenText* t = obj ? obj->GetComponent<eng::ScreenText>() : nullptr;
  if (t)
    t->text = text;
  else
    log.Write(std::string(page) + ": no " + what + " text");
}

}  // namespace

int ToPageTotal(float value, eng::Log& log, std::string_view page) {
  if (std::isnan(value)) {
    log.Write(std::string(page) + ": total is not a number, taken as 0");
    return 0;
  }
  // nearbyint follows the rounding mode, which is to-nearest-even unless
  // someone changed it; make sure.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double whole = std::nearbyint(static_cast<double>(value));
  std::fesetround(saved);
  if (whole > kTotalMax || whole < kTotalMin) {
    const int clamped = whole > kTotalMax ? kTotalMax : kTotalMin;
    log.Write(std::string(page) + ": total " + FormatWhole(value) +
              " is outside the 16-bit range, clamped to " + std::to_string(clamped));
    return clamped;
  }
  return static_cast<int>(whole);
}

std::string FormatWhole(float value) {
  if (!std::isfinite(value)) return "0";
  const double whole = std::round(static_cast<double>(value));  // halves away from zero
  if (whole == 0.0) return "0";                                 // also -0
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

void CreditWallet(eng::PreferenceStore& prefs, long long amount, eng::Log& log) {
  const std::string& key = GlobalVariables::g_sTotalPointsScored;
  const long long sum = static_cast<long long>(prefs.GetInt(key, 0)) + amount;
  long long stored = sum;
  if (sum > INT_MAX || sum < INT_MIN) {
    stored = sum > INT_MAX ? INT_MAX : INT_MIN;
    log.Write("Wallet: " + key + " would pass the stored range, kept at " + std::to_string(stored));
  }
  prefs.SetInt(key, static_cast<int>(stored));
}

int ScoreResultPage(const ScoreRows& rows, int score, float bonusPerSecond, std::string_view page,
                    eng::PreferenceStore& prefs, eng::Log& log) {
  SetText(log, rows.score, std::to_string(score), page, "score");
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) log.Write(std::string(page) + ": no level controller, no time bonus");
  const float timeLeft = gm ? gm->levelCompleteTimer : 0.0f;
  SetText(log, rows.timeBonus, FormatWhole(timeLeft * bonusPerSecond), page, "time bonus");
  const int total = ToPageTotal(timeLeft * bonusPerSecond + static_cast<float>(score), log, page);
  CreditWallet(prefs, total, log);
  SetText(log, rows.total, std::to_string(total), page, "total");
  return total;
}

}  // namespace game
