#include "game/level/scripts/playerControl.h"

#include <cstdio>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Gui.h"

namespace game {

void playerControl::Describe(eng::TypeInfo<playerControl>& t) {
  t.Method("MoveRope", &playerControl::MoveRope);
}

void playerControl::FixedUpdate() {
  turning = input().acceleration().x;
  if (isTiltMode) {
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce({turning * force * 2.0f, 0.0f, 0.0f});
  }
  if (input().GetKey("RightArrow")) MoveRope("Right");
  if (input().GetKey("LeftArrow")) MoveRope("Left");
  if (input().GetKey("DownArrow")) {
    if (auto* hinge = GetComponent<eng::HingeJoint>()) engine().Destroy(hinge);
  }
}

void playerControl::MoveRope(const std::string& str) {
  auto* rb = GetComponent<eng::Rigidbody>();
  if (!rb) return;
  if (str == "Left")
    rb->AddForce({-force, 0.0f, 0.0f});
  else if (str == "Right")
    rb->AddForce({force, 0.0f, 0.0f});
}

void playerControl::OnGUI() {
  eng::GuiService& gui = eng::GuiService::Of(engine());
  char acc[32];
  std::snprintf(acc, sizeof acc, "%g", static_cast<double>(input().acceleration().x));
  gui.Label(eng::Rect(0, 0, 100, 100), std::string("AccX: ") + acc);
  if (isTiltMode) {
    if (gui.Button(eng::Rect(0, 0, 100, 50), "ButtonsMode")) isTiltMode = false;
    return;
  }
  if (gui.Button(eng::Rect(100, 0, 100, 50), "TiltMode")) isTiltMode = true;
  const float w = static_cast<float>(screen().width), h = static_cast<float>(screen().height);
  if (gui.RepeatButton(eng::Rect(w - 100, h - 100, 100, 50), "Right")) MoveRope("Right");
  if (gui.RepeatButton(eng::Rect(0, h - 100, 100, 50), "Left")) MoveRope("Left");
}

void playerControl::ClampObjectIntoView(eng::Rigidbody* body) {
  eng::Camera* cam = eng::Camera::main(engine());
  if (!body || !cam) return;
  const eng::Transform& ct = *cam->transform();
  const glm::vec3 pos = body->transform()->position();
  const float depth = glm::dot(pos - ct.position(), ct.forward());
  // The view edge at the body's depth, along the bottom of the view.
  auto edgeX = [&](float screenX) {
    const eng::Ray ray = cam->ScreenPointToRay({screenX, 0.0f});
    const float along = glm::dot(ray.direction, ct.forward());
    return (ray.origin + ray.direction * (along != 0.0f ? depth / along : 0.0f)).x;
  };
  const float left = edgeX(0.0f) + clampBorderOffset;
  const float right = edgeX(static_cast<float>(screen().width)) - clampBorderOffset;
  glm::vec3 v = body->velocity();
  if (pos.x < left) {
    v.x = 0.0f;
    body->SetVelocity(v);
    body->transform()->SetPosition({left, pos.y, pos.z});
  } else if (pos.x > right) {
    v.x = 0.0f;
    body->SetVelocity(v);
    body->transform()->SetPosition({right, pos.y, pos.z});
  }
}

}  // namespace game
