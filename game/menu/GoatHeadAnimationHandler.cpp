/*
 * Shows, hides and re-poses an animated prop in delayed pairs. Showing turns the renderer and
 * animator on and sets the entry pose 0.3 s later; hiding sets the exit pose at once and turns
 * both off after 0.5 s, so the exit has time to play.
 */
#include "game/menu/GoatHeadAnimationHandler.h"

#include "engine/core/Engine.h"
#include "game/core/SoundHandler.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

void GoatHeadAnimationHandler::Describe(eng::TypeInfo<GoatHeadAnimationHandler>& t) {
  t.Method("EnableAnimator", &GoatHeadAnimationHandler::EnableAnimator);
  t.Method("DisableAniamtor", &GoatHeadAnimationHandler::DisableAniamtor);
  t.Method("GoatHeadAniamtionChange", &GoatHeadAnimationHandler::GoatHeadAniamtionChange);
  t.Method("enableAniamtions", &GoatHeadAnimationHandler::enableAniamtions);
  t.Method("disbleRenderer", &GoatHeadAnimationHandler::disbleRenderer);
}

void GoatHeadAnimationHandler::Awake() {
  Instance = this;
  // A renderer assigned in the scene takes precedence over the object's own.
  if (!m_Renderer) m_Renderer = GetComponent<eng::MeshRenderer>();
}

void GoatHeadAnimationHandler::Start() {
  m_Animator = GetComponent<eng::Animator>();
  // The animator stays off until EnableAnimator is called.
  if (m_Animator) m_Animator->SetEnabled(false);
}

void GoatHeadAnimationHandler::SetIdel(int value) {
  if (m_Animator) m_Animator->SetInteger("IdelNo", value);
}

void GoatHeadAnimationHandler::DisableAniamtor() {
  SetIdel(10);
  Invoke("disbleRenderer", 0.5f);
}

void GoatHeadAnimationHandler::disbleRenderer() {
  // The pose is reset while the animator is still on, so the next showing does not begin from the
  // exit value.
  SetIdel(0);
  if (m_Renderer) m_Renderer->SetEnabled(false);
  if (m_Animator) m_Animator->SetEnabled(false);
}

void GoatHeadAnimationHandler::EnableAnimator() {
  if (m_Renderer) m_Renderer->SetEnabled(true);
  if (m_Animator) m_Animator->SetEnabled(true);
  Invoke("enableAniamtions", 0.3f);
}

void GoatHeadAnimationHandler::enableAniamtions() { SetIdel(100); }

void GoatHeadAnimationHandler::GoatHeadAniamtionChange() {
  SetIdel(random().Range(0, 6));  // 0 to 5
  GoatMenuHandler* menu = GoatMenuHandler::Instance();
  // The head may change pose behind other pages too; the sound is kept to the main menu.
  if (menu && menu->mCurrentPage == eCURRENTPAGE::Menu)
    if (SoundHandler* sound = SoundHandler::Instance()) sound->PlayHitSteel();
}

}  // namespace game
