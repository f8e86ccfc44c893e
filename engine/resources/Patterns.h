#pragma once
// The generated surface pictures that any mesh can wear by name: "grass",
// "road", "wood", "brick" and "fur". Each is a square RGBA8 picture that tiles
// without a seam, made by code from a fixed seed, so it is the same on every
// run and every machine. The resource store registers the five names when it
// is made; the renderer turns the pixels into GL textures once.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class TexturePattern { None, Grass, Road, Wood, Brick, Fur };

// The name a material uses ("grass", ...); "" for None.
const char* PatternName(TexturePattern pattern);
// The pattern of a name; None for any other name.
TexturePattern PatternNamed(const std::string& name);
// Every pattern but None, in declaration order.
const std::vector<TexturePattern>& AllPatterns();

// Surface repeats per world unit that suit the pattern (a brick course, a
// board, a tuft of grass at a believable size).
float PatternTilesPerUnit(TexturePattern pattern);

// size x size pixels, 4 bytes each, rows bottom-up; empty for None or size < 4.
std::vector<std::uint8_t> PatternPixels(TexturePattern pattern, int size);

}  // namespace eng
