#pragma once
// The game's bodies, built from the primitive meshes, and the clips that pose
// them: four-legged animals (the goats, the jungle animals, the dog, the
// horse), people (on their ragdoll bones or free), and the horse with its
// rider and the goat runner of the runs.
//
// A four-legged model hangs from named pivots that rest at no rotation, so a
// clip keys how far each one turns from rest: "Spine" (the whole body: bob,
// pitch, roll), "Neck", "Skull", "Jaw", "Tail", and the legs "FrontLegL",
// "FrontLegR", "HindLegL", "HindLegR". A person hangs from one pivot per
// bone, "<Bone>Pose" ("ThighLPose"), placed at the bone's joint. The clips
// pick their motion from the clip names the game plays ("horse_walk",
// "RunNew", "enemy_eat", "Walk", ...), so a model and its clips are built
// with the names the game code already uses.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ragdoll/Ragdoll.h"

namespace eng {
class Animation;
class Engine;
class GameObject;
}  // namespace eng

namespace scenes {

// A mesh part below `parent`: centre `at`, `size` (the mesh's scale), turned by `euler` degrees.
eng::GameObject* ModelPart(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                           glm::vec3 size, eng::PrimitiveType mesh, glm::vec4 color, glm::vec3 euler = {});
// An empty object below `parent` that parts hang from.
eng::GameObject* ModelPivot(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                            glm::vec3 euler = {});
// A child of a scaled object whose space is unscaled again (world units), its
// origin at `at` in the parent's own (scaled) space.
eng::GameObject* UnscaledSpace(eng::Engine& e, const std::string& name, eng::GameObject* scaled,
                               glm::vec3 at);

// ------------------------------------------------------------ animals --

enum class Beast { Goat, Elephant, Deer, Zebra, Lion, Rhino, Dog, Horse };

// The measures of a four-legged model (units; feet at the origin, facing +z).
struct BeastShape {
  float hip = 0.55f;       // height of the top of the legs
  float length = 1.1f;     // of the trunk
  float girth = 0.5f;      // thickness of the trunk
  float leg = 0.12f;       // thickness of a leg
  float neck = 0.34f;      // length of the neck
  float neckTilt = 45.0f;  // forward from upright, degrees
  float head = 0.32f;      // size of the head
  float tail = 0.25f;
};
BeastShape ShapeOf(Beast beast, float scale = 1.0f);

struct BeastLook {
  glm::vec4 coat{0.9f, 0.9f, 0.88f, 1.0f};
  std::string skin;  // generated texture laid on the coat parts (empty: plain coat colour)
  glm::vec4 accent{0.3f, 0.25f, 0.2f, 1.0f};  // horns, hooves, mane, stripes
};

struct BeastParts {
  eng::GameObject* spine = nullptr;
  eng::GameObject* trunk = nullptr;  // the body's mesh (the goat's skin goes here)
  eng::GameObject* skull = nullptr;
};

// Builds a `beast` below `parent` (its feet at the parent's origin).
BeastParts BuildBeast(eng::Engine& e, eng::GameObject* parent, Beast beast, const BeastShape& shape,
                      const BeastLook& look);

// A clip of `name` for a four-legged model of `shape`: its motion is the one
// the game means by that name (walk, trot, run, idles, eat, lick, butt, jump,
// collapse, ...); a name it does not know idles.
std::shared_ptr<eng::AnimationClip> BeastClip(const std::string& name, float length, eng::WrapMode mode,
                                              const BeastShape& shape);

// A car's trim on a car body of `size` centred at `at` (below `car`, unscaled):
// wheels (unless the car has wheels of its own), windows, lights and bumpers.
void DressCar(eng::Engine& e, eng::GameObject* car, glm::vec3 at, glm::vec3 size, bool wheels);
// The tyre and hub drawn for a wheel object of scale (width, diameter, diameter)
// whose own mesh is then hidden.
void DressWheel(eng::Engine& e, eng::GameObject* wheel);

// A house's face on a house box (its walls) and its flat roof: a door,
// windows, a pitched roof and a chimney.
void DressHouse(eng::Engine& e, eng::GameObject* walls, eng::GameObject* roof);

// ------------------------------------------------------------- people --

struct PersonLook {
  glm::vec4 shirt{0.3f, 0.5f, 0.8f, 1.0f};
  glm::vec4 trousers{0.25f, 0.25f, 0.35f, 1.0f};
  glm::vec4 skinTone{0.93f, 0.75f, 0.6f, 1.0f};
  glm::vec4 hair{0.3f, 0.2f, 0.1f, 1.0f};
};
PersonLook PersonLookOf(int n);  // a few looks, by number

// Dresses a person: body parts on pivots at each bone's joint. With `bones`
// (a ragdoll's, in the spec's order) the parts hang from the bones, so they
// go where the bones go, and the bones' own boxes are hidden; without, the
// pivots hang from `figure` itself.
void DressPerson(eng::Engine& e, eng::GameObject* figure, const eng::RagdollSpec& spec,
                 const std::vector<eng::GameObject*>& bones, const PersonLook& look);

// A person's clip: "Idle", "Walk", "Run", "Fly", "GetUp", "Ride" (the
// lower-case names and "walk" too). It poses the pivots of DressPerson by
// the spec's joints.
std::shared_ptr<eng::AnimationClip> PersonClip(const std::string& name, float length, eng::WrapMode mode,
                                               const eng::RagdollSpec& spec);

// Adds the curves of `from` to `into` (a clip that poses two models at once).
void AddCurves(eng::AnimationClip& into, const eng::AnimationClip& from);

// ------------------------------------------------------------- riders --

// The clips of a horse with rider and of a goat runner.
namespace RunClips {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kTrot = "Trot";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kCollapse = "Collapse";
}  // namespace RunClips

// A horse with a rider on its back, standing at `position` facing +z: the
// object `name` with a clip player holding the RunClips (horse and rider
// posed together), "Idle" playing. `coat` 0..3 picks the horse's colour.
eng::GameObject* BuildHorseWithRider(eng::Engine& e, const std::string& name, const glm::vec3& position,
                                     int coat = 0);
// A goat of the game's five (`number` 1..5) that runs: the object `name`
// with a clip player holding the RunClips, "Run" playing.
eng::GameObject* BuildGoatRunner(eng::Engine& e, const std::string& name, const glm::vec3& position,
                                 int number = 1);

// The coat of goat `number` (1..5).
glm::vec4 GoatCoat(int number);

}  // namespace scenes
