#include "scenes/Props.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/props/ObjectID.h"
#include "scenes/Models.h"

namespace scenes {

using game::eOBJECT_TYPE;
using K = game::eOBJECT_TYPE;

namespace {

// One primitive of a prop. BuildProp uses the offset as the child's local position and the size as
// its local scale. There is no rotation, so a piece can be turned only together with the whole
// prop.
struct Piece {
  glm::vec3 offset;  // centre, relative to the prop root
  glm::vec3 size;
  eng::PrimitiveType mesh;
  glm::vec4 color;
};

constexpr glm::vec4 kPlank{0.62f, 0.43f, 0.24f, 1.0f};
constexpr glm::vec4 kDarkWood{0.45f, 0.30f, 0.16f, 1.0f};
constexpr glm::vec4 kLeaf{0.22f, 0.60f, 0.20f, 1.0f};
constexpr glm::vec4 kJungleLeaf{0.10f, 0.45f, 0.15f, 1.0f};
constexpr glm::vec4 kStem{0.30f, 0.55f, 0.20f, 1.0f};
constexpr glm::vec4 kClay{0.72f, 0.38f, 0.22f, 1.0f};
constexpr glm::vec4 kCanvas{0.85f, 0.20f, 0.18f, 1.0f};

using P = eng::PrimitiveType;

// A crate of `slabs` stacked boards, each a little apart so that they come
// loose cleanly; `fruit` puts a row of fruit on top.
std::vector<Piece> Crate(glm::vec3 size, glm::vec4 wood, int slabs, const glm::vec4* fruit = nullptr) {
  std::vector<Piece> out;
  const float h = size.y / static_cast<float>(slabs);
  for (int i = 0; i < slabs; ++i)
    out.push_back({{0, h * (static_cast<float>(i) + 0.5f), 0}, {size.x, h - 0.02f, size.z}, P::Box, wood});
  if (fruit)
    out.push_back({{0, size.y + 0.15f, 0}, {size.x * 0.8f, 0.28f, size.z * 0.8f}, P::Sphere, *fruit});
  return out;
}

// The stem stands on the ground and the head is a flat disc above it. Flower(1.6, 0.7) puts the
// disc's centre at 1.95 with a thickness of 0.28, so it begins at 1.81, clear of the stem's top at
// 1.6.
std::vector<Piece> Flower(float stem, float head, glm::vec4 headColor) {
  return {{{0, stem * 0.5f, 0}, {0.12f, stem, 0.12f}, P::Cylinder, kStem},
          {{0, stem + head * 0.5f, 0}, {head, head * 0.4f, head}, P::Cylinder, headColor}};
}

std::vector<Piece> Tree(float trunk, glm::vec4 leaf, int fronds) {
  std::vector<Piece> out{{{0, trunk * 0.5f, 0}, {0.35f, trunk, 0.35f}, P::Cylinder, kDarkWood}};
  for (int i = 0; i < fronds; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(fronds);
    out.push_back(
        {{std::cos(a) * 0.7f, trunk + 0.1f, std::sin(a) * 0.7f}, {1.2f, 0.12f, 0.5f}, P::Box, leaf});
  }
  out.push_back(
      {{0, trunk - 0.4f, 0.35f}, {0.3f, 0.5f, 0.3f}, P::Capsule, {0.95f, 0.85f, 0.2f, 1}});  // bananas
  return out;
}

std::vector<Piece> Bush(int leaves, float size, glm::vec4 color) {
  std::vector<Piece> out;
  for (int i = 0; i < leaves; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(leaves);
    out.push_back({{std::cos(a) * size * 0.35f, size * 0.4f, std::sin(a) * size * 0.35f},
                   {size * 0.5f, size * 0.8f, size * 0.5f},
                   P::Sphere,
                   color});
  }
  return out;
}

bool IsStreetSign(eOBJECT_TYPE kind) {
  const int k = static_cast<int>(kind);
  return k >= static_cast<int>(K::CITY_STREETSIGN_1) && k <= static_cast<int>(K::CITY_STREETSIGN_14);
}

std::vector<Piece> PiecesOf(eOBJECT_TYPE kind) {
  static const glm::vec4 kApple{0.85f, 0.10f, 0.10f, 1}, kMelon{0.20f, 0.55f, 0.20f, 1},
      kMango{0.98f, 0.70f, 0.15f, 1};
  switch (kind) {
    case K::JUNGLE_SUNFLOWER:
      return Flower(1.6f, 0.7f, {0.98f, 0.85f, 0.10f, 1});
    case K::JUNGLE_BANANA_TREE:
      return Tree(3.2f, kJungleLeaf, 4);
    case K::JUNGLE_REDFLOWER:
      return Flower(0.9f, 0.55f, {0.90f, 0.10f, 0.20f, 1});
    case K::JUNGLE_GREENPLANT:
      return Bush(3, 1.2f, kJungleLeaf);
    case K::JUNGLE_SMALLPLANT:
      return Bush(2, 0.7f, kLeaf);
    case K::WOODENBOX:
      return Crate({1.0f, 1.0f, 1.0f}, kPlank, 3);
    case K::APPLE_FRUIT_BOX:
      return Crate({1.0f, 0.6f, 0.8f}, kPlank, 2, &kApple);
    case K::WATERMELON_BOX:
      return Crate({1.0f, 0.6f, 0.8f}, kPlank, 2, &kMelon);
    case K::MANGO_BOX:
      return Crate({1.0f, 0.6f, 0.8f}, kPlank, 2, &kMango);
    case K::CART:
      return {{{0, 0.8f, 0}, {1.4f, 0.15f, 2.2f}, P::Box, kPlank},
              {{-0.8f, 0.45f, 0}, {0.12f, 0.9f, 0.9f}, P::Cylinder, kDarkWood},
              {{0.8f, 0.45f, 0}, {0.12f, 0.9f, 0.9f}, P::Cylinder, kDarkWood},
              {{0, 0.95f, -1.5f}, {0.1f, 0.1f, 1.0f}, P::Box, kDarkWood},
              {{0, 1.2f, 0}, {1.3f, 0.5f, 2.0f}, P::Box, {0.80f, 0.70f, 0.40f, 1}}};
    case K::CART_WHEEL:
      return {{{0, 0.45f, -0.23f}, {0.12f, 0.9f, 0.44f}, P::Box, kDarkWood},
              {{0, 0.45f, 0.23f}, {0.12f, 0.9f, 0.44f}, P::Box, kDarkWood}};
    case K::BANANA_TREE:
      return Tree(2.8f, kLeaf, 4);
    case K::FENCE:
      return {{{-1.0f, 0.5f, 0}, {0.15f, 1.0f, 0.15f}, P::Box, kDarkWood},
              {{1.0f, 0.5f, 0}, {0.15f, 1.0f, 0.15f}, P::Box, kDarkWood},
              {{0, 0.75f, 0}, {1.8f, 0.12f, 0.08f}, P::Box, kPlank},
              {{0, 0.35f, 0}, {1.8f, 0.12f, 0.08f}, P::Box, kPlank}};
    case K::GRAPES:
      return {{{0, 0.25f, 0}, {0.35f, 0.35f, 0.35f}, P::Sphere, {0.45f, 0.15f, 0.50f, 1}},
              {{0.2f, 0.58f, 0}, {0.3f, 0.3f, 0.3f}, P::Sphere, {0.50f, 0.18f, 0.55f, 1}},
              {{-0.2f, 0.58f, 0}, {0.3f, 0.3f, 0.3f}, P::Sphere, {0.42f, 0.12f, 0.48f, 1}}};
    case K::PUMPKIN:
      return {{{-0.25f, 0.3f, 0}, {0.4f, 0.55f, 0.6f}, P::Sphere, {0.95f, 0.50f, 0.10f, 1}},
              {{0.25f, 0.3f, 0}, {0.4f, 0.55f, 0.6f}, P::Sphere, {0.92f, 0.46f, 0.08f, 1}},
              {{0, 0.65f, 0}, {0.08f, 0.15f, 0.08f}, P::Cylinder, kStem}};
    case K::CABBAGE:
      return {{{0, 0.45f, 0}, {0.45f, 0.42f, 0.45f}, P::Sphere, {0.55f, 0.80f, 0.40f, 1}},
              {{0, 0.12f, 0}, {0.7f, 0.2f, 0.7f}, P::Sphere, {0.40f, 0.70f, 0.30f, 1}}};
    case K::SUNFLOWER:
      return Flower(1.5f, 0.6f, {0.98f, 0.82f, 0.12f, 1});
    case K::REDFLOWER:
      return Flower(0.7f, 0.45f, {0.88f, 0.12f, 0.18f, 1});
    case K::WOOD:
      return {{{0, 0.15f, -0.32f}, {1.6f, 0.3f, 0.3f}, P::Cylinder, kDarkWood},
              {{0, 0.15f, 0.0f}, {1.6f, 0.3f, 0.3f}, P::Cylinder, kDarkWood},
              {{0, 0.15f, 0.32f}, {1.6f, 0.3f, 0.3f}, P::Cylinder, kDarkWood},
              {{0, 0.45f, 0.16f}, {1.6f, 0.28f, 0.28f}, P::Cylinder, kDarkWood}};
    case K::POT:
      return {{{0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, P::Sphere, kClay},
              {{0, 0.8f, 0}, {0.4f, 0.2f, 0.4f}, P::Cylinder, kClay}};
    case K::FRUIT_SHOP:
      return {{{0, 0.5f, 0}, {2.6f, 1.0f, 1.2f}, P::Box, kPlank},
              {{-1.2f, 1.6f, -0.5f}, {0.12f, 1.2f, 0.12f}, P::Box, kDarkWood},
              {{1.2f, 1.6f, -0.5f}, {0.12f, 1.2f, 0.12f}, P::Box, kDarkWood},
              {{0, 2.3f, 0}, {2.9f, 0.15f, 1.6f}, P::Box, kCanvas},
              {{-0.6f, 1.15f, 0.2f}, {0.9f, 0.3f, 0.7f}, P::Sphere, kApple},
              {{0.6f, 1.15f, 0.2f}, {0.9f, 0.3f, 0.7f}, P::Sphere, kMango}};
    case K::BARREL:
      return {{{0, 0.35f, 0}, {0.7f, 0.68f, 0.7f}, P::Cylinder, kPlank},
              {{0, 1.05f, 0}, {0.7f, 0.68f, 0.7f}, P::Cylinder, kPlank}};
    case K::WOODEN_BUCKET:
      return {{{0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, P::Cylinder, kPlank},
              {{0, 0.62f, 0}, {0.55f, 0.08f, 0.08f}, P::Box, kDarkWood}};
    case K::CITY_Humans:
      return {{{0, 0.45f, 0}, {0.36f, 0.9f, 0.22f}, P::Box, {0.20f, 0.25f, 0.45f, 1}},      // legs
              {{0, 1.2f, 0}, {0.5f, 0.6f, 0.28f}, P::Box, {0.75f, 0.30f, 0.25f, 1}},        // coat
              {{0, 1.68f, 0}, {0.26f, 0.3f, 0.26f}, P::Sphere, {0.90f, 0.72f, 0.58f, 1}}};  // head
    case K::WOODEN_BOX_1:
      return Crate({0.7f, 0.7f, 0.7f}, kPlank, 2);
    case K::WOODEN_BOX_2:
      return Crate({0.9f, 0.6f, 0.6f}, kDarkWood, 2);
    case K::WOODEN_BOX_3:
      return Crate({0.6f, 1.2f, 0.6f}, kPlank, 3);
    default:
      if (IsStreetSign(kind))
        return {{{0, 1.1f, 0}, {0.1f, 2.2f, 0.1f}, P::Cylinder, {0.55f, 0.55f, 0.58f, 1}},
                {{0, 2.0f, 0}, {0.7f, 0.5f, 0.06f}, P::Box, {0.15f, 0.40f, 0.75f, 1}}};
      return {};
  }
}

// A small seeded generator (splitmix64): the layout is the same on every
// platform and independent of the engine's random source.
class LayoutRandom {
 public:
  // Any seed will do, 0 included, because Next adds its constant to the state before mixing.
  explicit LayoutRandom(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2 to the 24th, so the
  // result can be 0 but stays below 1.
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }  // 0..1
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  // Gives 0 to n - 1. n must not be 0; the callers here pass 24 or the number of cells still to be
  // shuffled, which is at least 2.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

 private:
  std::uint64_t s_;
};

constexpr float kCell = 5.0f;           // layout grid spacing
constexpr float kJitter = 1.0f;         // how far a prop strays from its cell centre
constexpr float kClearRadius = 8.0f;    // around the start and the car
constexpr float kLaneHalfWidth = 2.5f;  // the lane ahead of the goat, up to kLaneLength
constexpr float kLaneLength = 12.0f;
constexpr float kFill = 0.75f;  // share of free cells that hold a prop

// Tells whether a cell centre must stay empty; c.y holds the world z. The lane test adds the
// jitter to the half width, because a prop may stray by that much: a cell at x = 3.4 could
// otherwise put its prop at 2.4, inside the lane.
bool Reserved(glm::vec2 c) {
  auto near = [&](glm::vec3 p) { return glm::length(c - glm::vec2(p.x, p.z)) < kClearRadius; };
  const bool lane = std::abs(c.x) < kLaneHalfWidth + kJitter && c.y > 0 && c.y < kLaneLength;
  return near(kGoatStart) || near(kCarPark) || lane;
}

// Finds the cells per side of a square grid centred on the origin. With 120 props in all, 160
// cells are needed; the root is about 12.65, so the search starts at 13 + 2 = 15 and goes on until
// 160 cells are free. The reserved area is limited, so the loop ends.
int GridSide(Theme theme, int scale) {
  const float cells = static_cast<float>(PropTotal(theme) * scale) / kFill;
  int side = static_cast<int>(std::ceil(std::sqrt(cells))) + 2;
  // Grow until the free cells hold every prop.
  for (;; side += 2) {
    int free = 0;
    // Distance from the middle of the grid to the outermost cell centres: 15 cells give 14 steps
    // of 5, so the centres run from -35 to 35. LayOutProps repeats this formula and must stay in
    // step with it.
    const float half = (static_cast<float>(side) - 1.0f) * kCell * 0.5f;
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j)
        if (!Reserved({static_cast<float>(i) * kCell - half, static_cast<float>(j) * kCell - half})) ++free;
    // This guarantees more free cells than props, which is why LayOutProps can take cells one
    // after another without checking for the end.
    if (static_cast<float>(free) * kFill >= static_cast<float>(PropTotal(theme) * scale)) return side;
  }
}

// A mesh with no collider below a piece, in the piece's own (unit) space.
void Trim(eng::Engine& e, const std::string& name, eng::GameObject* piece, glm::vec3 at, glm::vec3 size,
          P mesh, glm::vec4 color, glm::vec3 euler = {}) {
  ModelPart(e, name, piece, at, size, mesh, color, euler);
}

// A cylinder piece that lies on its side along x (a log, a wheel): its own
// mesh stands upright, so a turned one is drawn in its place.
void OnItsSide(eng::Engine& e, eng::GameObject* piece, glm::vec4 color) {
  piece->GetComponent<eng::MeshRenderer>()->SetEnabled(false);
  Trim(e, piece->name() + "Mesh", piece, {}, {1.0f, 0.5f, 1.0f}, P::Cylinder, color, {0, 0, 90});
}

// A cylinder or capsule mesh stands 2 high on a unit collider: the piece's
// own mesh is hidden and a half-height copy drawn, so the piece looks as
// tall as it is.
void Upright(eng::Engine& e, eng::GameObject* piece, const Piece& p) {
  piece->GetComponent<eng::MeshRenderer>()->SetEnabled(false);
  Trim(e, piece->name() + "Mesh", piece, {}, {1.0f, 0.5f, 1.0f}, p.mesh, p.color);
}

// What makes a piece read as what it is: a crate's dark edges and nails, a
// barrel's hoops, fruit heaped in a box, a cart's turned wheels.
void DressPiece(eng::Engine& e, eOBJECT_TYPE kind, int index, eng::GameObject* piece, const Piece& p) {
  const glm::vec4 edge = kDarkWood * 0.8f;
  switch (kind) {
    case K::WOODENBOX:
    case K::WOODEN_BOX_1:
    case K::WOODEN_BOX_2:
    case K::WOODEN_BOX_3:
    case K::APPLE_FRUIT_BOX:
    case K::WATERMELON_BOX:
    case K::MANGO_BOX:
      if (p.mesh == P::Box) {
        for (int side = 0; side < 2; ++side) {
          const float x = side ? 0.47f : -0.47f;
          Trim(e, "Edge" + std::to_string(side), piece, {x, 0, 0}, {0.08f, 1.03f, 1.03f}, P::Box, edge);
        }
        Trim(e, "Seam", piece, {0, 0, 0}, {0.85f, 0.12f, 1.02f}, P::Box, p.color * 0.85f);
      } else {
        // The fruit, heaped on the top board.
        eng::GameObject* heap = UnscaledSpace(e, "Heap", piece, {0, -0.3f, 0});
        const glm::vec2 area{p.size.x * 0.8f, p.size.z * 0.8f};
        const float r = kind == K::WATERMELON_BOX ? 0.3f : 0.2f;
        int n = 0;
        for (float x = -area.x * 0.5f + r * 0.5f; x <= area.x * 0.5f - r * 0.4f; x += r)
          for (float z = -area.y * 0.5f + r * 0.5f; z <= area.y * 0.5f - r * 0.4f; z += r, ++n)
            Trim(e, "Fruit" + std::to_string(n), heap, {x, r * 0.45f + static_cast<float>(n % 3) * 0.02f, z},
                 glm::vec3(r), P::Sphere, p.color * (n % 2 ? 1.0f : 0.88f));
      }
      break;
    case K::BARREL:
      for (int h = 0; h < 2; ++h)
        Trim(e, "Hoop" + std::to_string(h), piece, {0, h ? 0.3f : -0.3f, 0}, {1.04f, 0.035f, 1.04f},
             P::Cylinder, {0.25f, 0.22f, 0.2f, 1});
      break;
    case K::WOODEN_BUCKET:
      if (index == 0)
        Trim(e, "Hoop", piece, {0, 0.3f, 0}, {1.04f, 0.04f, 1.04f}, P::Cylinder, {0.3f, 0.3f, 0.32f, 1});
      break;
    case K::CART:
      if (p.mesh == P::Cylinder) {
        OnItsSide(e, piece, kDarkWood);
        Trim(e, "Hub", piece, {}, {0.3f, 0.6f, 0.3f}, P::Cylinder, edge, {0, 0, 90});
        return;
      }
      break;
    case K::WOOD:
      OnItsSide(e, piece, kDarkWood);
      return;
    case K::FENCE:
      if (p.size.y > 0.5f) Trim(e, "Cap", piece, {0, 0.52f, 0}, {1.3f, 0.06f, 1.3f}, P::Box, edge);
      break;
    default:
      break;
  }
  if (p.mesh == P::Cylinder || p.mesh == P::Capsule) Upright(e, piece, p);
}

}  // namespace

std::string TagOf(eOBJECT_TYPE kind) {
  switch (kind) {
    case K::JUNGLE_SUNFLOWER:
    case K::SUNFLOWER:
      return "Sunflower";
    case K::JUNGLE_BANANA_TREE:
    case K::BANANA_TREE:
      return "BananaTree";
    case K::JUNGLE_REDFLOWER:
    case K::REDFLOWER:
      return "RedFlower";
    case K::JUNGLE_GREENPLANT:
      return "GreenPlant";
    case K::JUNGLE_SMALLPLANT:
      return "SmallPlants";
    case K::WOODENBOX:
    case K::WOODEN_BOX_1:
    case K::WOODEN_BOX_2:
    case K::WOODEN_BOX_3:
      return "WoodenBox";
    case K::APPLE_FRUIT_BOX:
    case K::WATERMELON_BOX:
    case K::MANGO_BOX:
      return "FruitBox";
    case K::CART:
      return "Cart";
    case K::CART_WHEEL:
      return "Wheel";
    case K::FENCE:
      return "Fence";
    case K::GRAPES:
      return "Grapes";
    case K::PUMPKIN:
      return "Pumpkin";
    case K::CABBAGE:
      return "Cabbage";
    case K::WOOD:
      return "Wood";
    case K::POT:
      return "Pot";
    case K::FRUIT_SHOP:
      return "FruitShop";
    // A bucket breaks like a barrel under the goat (its kind keeps its own mass).
    case K::BARREL:
    case K::WOODEN_BUCKET:
      return "Barrel";
    // The city's people and signs of the back lane break by the goat's rules
    // for a bundle of wood (knocked flat) and a fence (tipped over).
    case K::CITY_Humans:
      return "Wood";
    default:
      return IsStreetSign(kind) ? "Fence" : std::string();
  }
}

std::string PropName(eOBJECT_TYPE kind) {
  switch (kind) {
    case K::JUNGLE_SUNFLOWER:
      return "JungleSunflower";
    case K::JUNGLE_BANANA_TREE:
      return "JungleBananaTree";
    case K::JUNGLE_REDFLOWER:
      return "JungleRedFlower";
    case K::JUNGLE_GREENPLANT:
      return "JungleGreenPlant";
    case K::JUNGLE_SMALLPLANT:
      return "JungleSmallPlant";
    case K::WOODENBOX:
      return "WoodenBox";
    case K::APPLE_FRUIT_BOX:
      return "AppleBox";
    case K::WATERMELON_BOX:
      return "WaterMelonBox";
    case K::MANGO_BOX:
      return "MangoBox";
    case K::CART:
      return "Cart";
    case K::CART_WHEEL:
      return "CartWheel";
    case K::BANANA_TREE:
      return "BananaTree";
    case K::FENCE:
      return "Fence";
    case K::GRAPES:
      return "Grapes";
    case K::PUMPKIN:
      return "Pumpkin";
    case K::CABBAGE:
      return "Cabbage";
    case K::SUNFLOWER:
      return "SunFlower";
    case K::REDFLOWER:
      return "RedFlower";
    case K::WOOD:
      return "WoodBunch";
    case K::POT:
      return "Pot";
    case K::FRUIT_SHOP:
      return "FruitShop";
    case K::BARREL:
      return "Barrel";
    case K::WOODEN_BUCKET:
      return "WoodenBucket";
    case K::WOODEN_BOX_1:
      return "WoodenBox1";
    case K::WOODEN_BOX_2:
      return "WoodenBox2";
    case K::WOODEN_BOX_3:
      return "WoodenBox3";
    case K::CITY_Humans:
      return "CityPerson";
    default:
      if (IsStreetSign(kind))
        return "StreetSign" +
               std::to_string(static_cast<int>(kind) - static_cast<int>(K::CITY_STREETSIGN_1) + 1);
      return "Prop";
  }
}

// Counts for scale 1; LayOutProps multiplies them. Some come from TaskHandler's constants, so
// changing those also changes the number of props and the grid size. The order counts too: kinds
// take shuffled cells in this order, so moving a row gives a different layout for the same seed.
std::vector<std::pair<eOBJECT_TYPE, int>> PropMix(Theme theme) {
  using T = game::TaskHandler;
  if (theme == Theme::Jungle)
    return {{K::JUNGLE_GREENPLANT, T::kJungleMaxGreenPlants},
            {K::JUNGLE_REDFLOWER, T::kJungleMaxRedFlowers},
            {K::JUNGLE_BANANA_TREE, T::kJungleMaxBananaTrees},
            {K::JUNGLE_SUNFLOWER, T::kJungleMaxSunflowers},
            {K::JUNGLE_SMALLPLANT, 45}};
  return {{K::WOODENBOX, 12},
          {K::FRUIT_SHOP, T::kVillageMaxFruitShops},
          {K::CART, T::kVillageMaxCarts},
          {K::BANANA_TREE, T::kVillageMaxBananaTrees},
          {K::SUNFLOWER, T::kVillageMaxSunflowers},
          {K::APPLE_FRUIT_BOX, 8},
          {K::WATERMELON_BOX, 8},
          {K::MANGO_BOX, 8},
          {K::CART_WHEEL, 6},
          {K::FENCE, 14},
          {K::GRAPES, 6},
          {K::PUMPKIN, 10},
          {K::CABBAGE, 10},
          {K::REDFLOWER, 10},
          {K::WOOD, 6},
          {K::POT, 8},
          {K::BARREL, 8},
          {K::WOODEN_BUCKET, 6},
          {K::WOODEN_BOX_1, 6},
          {K::WOODEN_BOX_2, 6},
          {K::WOODEN_BOX_3, 6}};
}

// Includes the prop placed at kFirstProp, which takes no cell, so the grid is sized for one prop
// more than it receives at scale 1.
int PropTotal(Theme theme) {
  int n = 0;
  for (const auto& [kind, count] : PropMix(theme)) n += count;
  return n;
}

// Half the grid's width including the outer half cells: 15 cells give 37.5, while the outermost
// centres are at 35 and jitter takes a prop to 36 at most. The scale is clamped as in LayOutProps,
// so both describe the same grid.
float LayoutHalfExtent(Theme theme, int scale) {
  return static_cast<float>(GridSide(theme, std::max(scale, 1))) * kCell * 0.5f;
}

std::vector<PropPlacement> LayOutProps(Theme theme, int scale, std::uint64_t seed) {
  // A scale of 0 or less counts as 1, so the first kind's count minus one cannot become negative.
  scale = std::max(scale, 1);
  LayoutRandom rng(seed);
  const int side = GridSide(theme, scale);
  const float half = (static_cast<float>(side) - 1.0f) * kCell * 0.5f;
  std::vector<glm::vec2> cells;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const glm::vec2 c{static_cast<float>(i) * kCell - half, static_cast<float>(j) * kCell - half};
      // Tests the cell's centre, before jitter. The order in which cells are collected is fixed,
      // and the shuffle starts from it.
      if (!Reserved(c)) cells.push_back(c);
    }
  // A Fisher-Yates shuffle: going down from the end, each place is swapped with a random one at or
  // before it. Taking cells from the front afterwards spreads each kind over the whole field
  // instead of filling it row by row.
  for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[rng.Below(i)]);

  std::vector<PropPlacement> out;
  // The crate ahead of the goat comes out of the first kind's count.
  const auto mix = PropMix(theme);
  // This kind has to appear in the theme's mix; its count is reduced by one below to make up for
  // the prop placed here.
  const eOBJECT_TYPE first = theme == Theme::Village ? K::WOODENBOX : K::JUNGLE_SMALLPLANT;
  out.push_back({first, kFirstProp, 0.0f});
  size_t next = 0;
  for (const auto& [kind, count] : mix) {
    // For the village at scale 2, 12 wooden boxes become 24: one at kFirstProp and 23 on the grid.
    const int n = count * scale - (kind == first ? 1 : 0);
    for (int k = 0; k < n; ++k) {
      const glm::vec2 c = cells[next++];
      // The braces make the x draw happen before the z draw. As ordinary function arguments the
      // two could be evaluated in either order, and the same seed could then give different
      // layouts.
      const glm::vec3 at{c.x + rng.Range(-kJitter, kJitter), 0.0f, c.y + rng.Range(-kJitter, kJitter)};
      // One of 24 steps of 15 degrees, from 0 to 345.
      out.push_back({kind, at, 15.0f * static_cast<float>(rng.Below(24))});
    }
  }
  return out;
}

std::vector<std::pair<eOBJECT_TYPE, int>> BackLaneMix(Theme theme) {
  if (theme == Theme::Jungle) return {};
  using T = game::TaskHandler;
  // With the square's own, every prop achievement has its count in the level.
  return {{K::FRUIT_SHOP, 15 - T::kVillageMaxFruitShops},
          {K::BANANA_TREE, 20 - T::kVillageMaxBananaTrees},
          {K::WOODEN_BOX_1, 4},
          {K::WOODEN_BOX_2, 4},
          {K::WOODEN_BOX_3, 4},
          {K::CITY_Humans, 15},
          {K::CITY_STREETSIGN_1, 10}};  // one each of signs 1 to 10
}

std::vector<PropPlacement> LayOutBackLane(Theme theme, float r) {
  // Deal the kinds out in turn so that every side holds a bit of each.
  std::vector<eOBJECT_TYPE> order;
  auto mix = BackLaneMix(theme);
  for (bool more = true; more;) {
    more = false;
    for (auto& [kind, left] : mix)
      if (left > 0) {
        const int sign = static_cast<int>(K::CITY_STREETSIGN_1);
        order.push_back(kind == K::CITY_STREETSIGN_1 ? static_cast<eOBJECT_TYPE>(sign + 10 - left) : kind);
        more = --left > 0 || more;
      }
  }
  std::vector<PropPlacement> out;
  const float n = static_cast<float>(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // Round the square of half side r, starting a little past a corner.
    const float t = (static_cast<float>(i) + 0.5f) / n;
    const float s = t * 4.0f;
    const int side = static_cast<int>(s);
    const float f = (s - static_cast<float>(side)) * 2.0f - 1.0f;
    const glm::vec3 at = side == 0   ? glm::vec3(f * r, 0, -r)
                         : side == 1 ? glm::vec3(r, 0, f * r)
                         : side == 2 ? glm::vec3(-f * r, 0, r)
                                     : glm::vec3(-r, 0, -f * r);
    out.push_back({order[i], at, 90.0f * static_cast<float>(side)});
  }
  return out;
}

eng::GameObject* BuildProp(eng::Engine& engine, eOBJECT_TYPE kind, const glm::vec3& position, float yaw,
                           eng::Transform* parent) {
  eng::GameObject* root = engine.CreateObject(PropName(kind), parent);
  root->transform().SetPosition(position);
  root->transform().SetEulerAngles({0.0f, yaw, 0.0f});
  auto* id = root->AddComponent<game::ObjectID>();
  id->mObjectType = kind;
  const std::string tag = TagOf(kind);
  int i = 0;
  for (const Piece& p : PiecesOf(kind)) {
    eng::GameObject* piece =
        engine.CreateObject(i == 0 ? tag : tag + "_" + std::to_string(i), &root->transform());
    piece->SetTag(tag);
    piece->transform().SetLocalPosition(p.offset);
    piece->transform().SetLocalScale(p.size);  // the mesh and the unit box collider take the piece's size
    auto* mesh = piece->AddComponent<eng::MeshRenderer>();
    mesh->mesh = p.mesh;
    mesh->color = p.color;
    piece->AddComponent<eng::BoxCollider>();
    DressPiece(engine, kind, i, piece, p);
    id->objChildren.emplace_back(piece);
    ++i;
  }
  return root;
}

}  // namespace scenes
