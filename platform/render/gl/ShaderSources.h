#pragma once
// GLSL 3.30 sources of the programs: lit meshes (per fragment, or per vertex where that looks
// the same, with point lights added in a pass of their own), and unlit sprites (sky, lines,
// particles, UI), textured or plain.
namespace sc::gl {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kVertexLitMeshVertexShader;
extern const char* const kVertexLitMeshFragmentShader;
extern const char* const kPointLightVertexShader;
extern const char* const kPointLightFragmentShader;
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
extern const char* const kPlainSpriteFragmentShader;

}  // namespace sc::gl
