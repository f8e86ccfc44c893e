#pragma once
// A small world for the physics tests: an engine with the physics service,
// stepped one fixed step per frame, and helpers that build boxes and spheres.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace eng;

// Writes every contact callback it gets as "step name event other".
struct ContactLog : Component {
  std::vector<std::string>* log = nullptr;
  const PhysicsService* physics = nullptr;
  size_t mostPoints = 0;
  Collision last;
  void Note(const char* what, const std::string& other) {
    if (log)
      log->push_back(std::to_string(physics ? physics->steps() : 0) + " " + name() + " " + what + " " +
                     other);
  }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", c.gameObject->name());
    Keep(c);
  }
  void OnCollisionStay(const Collision& c) override {
    Note("CollisionStay", c.gameObject->name());
    Keep(c);
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject->name()); }
  void OnTriggerEnter(Collider* c) override { Note("TriggerEnter", c->name()); }
  void OnTriggerStay(Collider* c) override { Note("TriggerStay", c->name()); }
  void OnTriggerExit(Collider* c) override { Note("TriggerExit", c->name()); }
  void Keep(const Collision& c) {
    last = c;
    mostPoints = std::max(mostPoints, c.contacts.size());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsService& physics = engine.AddService<PhysicsService>();
  std::vector<std::string> log;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02);
  }

  // mass < 0: a static collider, no Rigidbody.
  GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, float mass = -1.0f) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider>()->SetSize(size);
    if (mass >= 0) o->AddComponent<Rigidbody>()->SetMass(mass);
    return o;
  }
  GameObject* Ground() { return Box("ground", {0, 0, 0}, {40, 1, 40}); }  // top at y = 0.5

  ContactLog* Watch(GameObject* o) {
    auto* l = o->AddComponent<ContactLog>();
    l->log = &log;
    l->physics = &physics;
    return l;
  }
  std::vector<std::string> Matching(const std::string& part) const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  size_t Count(const std::string& part) const { return Matching(part).size(); }
};

}  // namespace physics_test
