#pragma once
// GLSL 3.30 sources of the two programs: lit meshes, and unlit sprites (sky, lines, particles, UI).
namespace sc::gl {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;

}  // namespace sc::gl
