#pragma once
// The renderer's shaders. Their bodies are valid both as GLSL 3.30 core and
// as GLSL ES 3.00; only the first lines, chosen when the context is known,
// differ.
#include <string>

namespace gg::shaders {

// "#version 330 core" for desktop GL, "#version 300 es" plus precisions for GLES.
std::string header(bool gles);

// Cel-shaded solids, one instance per shape. Built with meshOutline after
// the header, the program of their outlines instead: the same mesh inflated
// along its hull normals by uOutline of the distance to the eye, drawn in
// ink (back faces only). A mesh whose corners know their triangle's ball
// (a flat shape's, a planet's) drops the triangles behind its inner ball,
// uInnerReach of its shortest scale (none where 0). With meshBoxCore
// after meshOutline, the outlines of boxes big on screen: their hull's
// triangles that the box itself hides are dropped (see boxInkHull()).
// The solids' light, after the header in both of their stages. Built with
// meshFlat after it, the program of flat-shaded solids: each facet lit once
// a corner rather than once a pixel.
extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const meshLight;
extern const char* const meshFlat;
extern const char* const meshOutline;
extern const char* const meshBoxCore;

// Flat screen shapes drawn from distance functions (rounded boxes with their
// drop shadows, starbursts and discs, starbursts of no spikes, each with its
// own outline), and textured
// quads for labels. Also drawn in the 3D view, facing the camera, for
// particles. The program is built once per kind, with that kind's line from
// spriteKinds (in the order of Renderer's sprite kinds) after the header,
// and the line that defines INK, the ink's colour (boxes' drop shadows).
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const spriteKinds[3];

} // namespace gg::shaders
