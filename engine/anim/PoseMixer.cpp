#include "engine/anim/PoseMixer.h"

#include "engine/core/Engine.h"

namespace eng {

namespace {

Transform* FindBelow(Transform& t, const std::string& name) {
  for (Transform* c : t.children()) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* d = FindBelow(*c, name)) return d;
  }
  return nullptr;
}

}  // namespace

GameObject* FindPart(GameObject& root, const std::string& path) {
  if (Transform* t = root.transform().Find(path)) return t->gameObject();
  if (path.find('/') != std::string::npos) return nullptr;
  Transform* t = FindBelow(root.transform(), path);
  return t ? t->gameObject() : nullptr;
}

int PoseMixer::ChannelFor(GameObject& root, const std::string& name, PoseProperty property) {
  GameObject* part = FindPart(root, name);
  if (!part) {
    root.engine().log().Write("Animation: no part '" + name + "' below " + root.name());
    return -1;
  }
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].part.get() == part && channels_[i].property == property) return static_cast<int>(i);
  Channel c;
  c.part = part;
  c.property = property;
  const Transform& t = part->transform();
  c.restValue = property == PoseProperty::Position ? t.localPosition() : t.localScale();
  c.restRotation = t.localRotation();
  channels_.push_back(c);
  return static_cast<int>(channels_.size() - 1);
}

const PoseMixer::Binding& PoseMixer::Bind(GameObject& root,
                                          const std::shared_ptr<const AnimationClip>& clip) {
  for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
    if (it->raw != clip.get()) continue;
    if (!it->clip.expired()) return *it;
    bindings_.erase(it);  // another clip now lives where a freed one was
    break;
  }
  Binding b{clip, clip.get(), {}};
  for (const PoseCurve& curve : clip->curves)
    b.channels.push_back(ChannelFor(root, curve.part, curve.property));
  bindings_.push_back(std::move(b));
  return bindings_.back();
}

void PoseMixer::Begin() {
  for (Channel& c : channels_) {
    c.weight = 0.0f;
    c.sum = glm::vec3(0.0f);
    c.sumRotation = glm::quat(0, 0, 0, 0);
  }
}

void PoseMixer::Add(GameObject& root, const std::shared_ptr<const AnimationClip>& clip, double localTime,
                    float weight) {
  if (!Poses(clip.get()) || weight <= 0) return;
  const Binding& b = Bind(root, clip);
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const int ch = b.channels[i];
    if (ch < 0) continue;
    Channel& c = channels_[static_cast<size_t>(ch)];
    const glm::vec3 v = clip->curves[i].Sample(localTime);
    if (c.property == PoseProperty::Rotation) {
      glm::quat q = Transform::FromEuler(v);
      // The short way round: a quaternion and its negative are one rotation.
      if (glm::dot(c.sumRotation, q) < 0) q = -q;
      c.sumRotation += q * weight;
    } else {
      c.sum += v * weight;
    }
    c.weight += weight;
  }
}

void PoseMixer::Rest() {
  Begin();
  for (Channel& c : channels_) c.resting = false;
  Apply();
}

void PoseMixer::Apply() {
  for (Channel& c : channels_) {
    GameObject* part = c.part.get();
    if (!part) continue;
    if (c.weight <= 0) {
      if (c.resting) continue;
      c.resting = true;
    } else {
      c.resting = false;
    }
    Transform& t = part->transform();
    if (c.property == PoseProperty::Rotation) {
      glm::quat q = c.sumRotation;
      if (c.weight < 1) {
        glm::quat rest = c.restRotation;
        if (glm::dot(q, rest) < 0) rest = -rest;
        q += rest * (1.0f - c.weight);
      }
      q = glm::normalize(q);
      if (q != t.localRotation()) t.SetLocalRotation(q);
      continue;
    }
    glm::vec3 v = c.weight < 1 ? c.sum + c.restValue * (1.0f - c.weight) : c.sum / c.weight;
    if (c.property == PoseProperty::Position) {
      if (v != t.localPosition()) t.SetLocalPosition(v);
    } else if (v != t.localScale()) {
      t.SetLocalScale(v);
    }
  }
}

}  // namespace eng
