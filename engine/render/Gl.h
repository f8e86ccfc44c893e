#pragma once
// OpenGL 3.3 core entry points, linked from the system's libGL. The renderer
// keeps to what OpenGL ES 3.0 also offers (vertex arrays, buffers, GLSL that
// ports to "300 es"), so a mobile port swaps only this header.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
