#pragma once
// The renderer's shaders. Their bodies are valid both as GLSL 3.30 core and
// as GLSL ES 3.00; only the first lines, chosen when the context is known,
// differ.
#include <string>

namespace gg::shaders {

// "#version 330 core" for desktop GL, "#version 300 es" plus precisions for GLES.
std::string header(bool gles);

// Cel-shaded solids, one instance per shape; with uOutline > 0 the same mesh
// is inflated along its hull normals and drawn in ink (back faces only) to
// make the outline.
extern const char* const meshVertex;
extern const char* const meshFragment;

// Flat screen shapes drawn from distance functions (rounded boxes with their
// drop shadows, discs, starbursts, each with its own outline), and textured
// quads for labels. Also drawn in the 3D view, facing the camera, for
// particles; and the opaque middles of boxes in flat colour. The fragment body is built once per kind, with that kind's line
// from spriteKinds (in the order of Renderer's sprite kinds) after the header.
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const spriteKinds[5];

} // namespace gg::shaders
