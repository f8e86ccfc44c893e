#pragma once
// How well a text reads against what lies under it: the relative luminance
// and contrast ratio of two colours (the usual web-accessibility measure, on
// sRGB components 0..1), and the ink a generated picture's label is written
// in: black or white, whichever stands out more against the picture.
#include <glm/glm.hpp>

namespace eng {

// 0 for black, 1 for white.
float RelativeLuminance(glm::vec3 srgb);
// 1 (the same) to 21 (black on white); the order of the colours does not matter.
float ContrastRatio(glm::vec3 a, glm::vec3 b);
// Black or white, with the face's alpha.
glm::vec4 LabelInk(glm::vec4 face);

}  // namespace eng
