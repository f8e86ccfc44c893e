#pragma once
// A tween kept as a component on the object it moves: while the component is
// switched on, its object runs one move along a named path through the tween
// service (looping as `args.loop` says); switching it off removes that tween,
// switching it on again starts it afresh from where the object stands, and
// destroying the component removes it for good. Extras use it for their
// walking routes.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/TweenService.h"

namespace eng {

class TweenComponent : public Component {
 public:
  std::string pathName;
  TweenArgs args;  // time, ease, loop type, turning along the path ...

  // The running tween (0 while switched off, or when nothing could start).
  TweenId id() const { return id_; }
  bool running() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenService* Service() const;
  TweenId id_ = 0;
};

}  // namespace eng
