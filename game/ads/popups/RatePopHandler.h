#pragma once
// The rate pop-up: five stars; more than three lit offer the store page
// (Rate), fewer a thank-you. Either answer marks the game rated for good and
// tells the subscribers of RateSuccessCallBack.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Subscribers of the rate pop-up's success (a rate or a thank-you).
class RateSuccessEvent {
 public:
  using Id = std::uint64_t;
  Id Add(std::function<void()> f);
  void Remove(Id id);
  void Invoke() const;
  bool empty() const { return subscribers_.empty(); }
  void Clear() { subscribers_.clear(); }

 private:
  std::map<Id, std::function<void()>> subscribers_;
  Id next_ = 1;
};

class RatePopHandler : public eng::Component {
 public:
  static inline eng::Ref<RatePopHandler> instance;

  using SuccessEvent = RateSuccessEvent;
  static inline SuccessEvent RateSuccessCallBack;

  eng::Ref<eng::GameObject> Root;  // the page, shown while the pop-up is open
  eng::Ref<eng::GameObject> PopUp;
  std::vector<eng::Ref<eng::GameObject>> FillStars;
  eng::Ref<eng::GameObject> RateBtn;
  eng::Ref<eng::GameObject> ThankYouBtn;
  eng::Ref<eng::GameObject> Desc;  // carries a Text

  void Awake() override;
  void Open();
  void Close();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
  bool showing() const;
};

}  // namespace game
