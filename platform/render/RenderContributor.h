#pragma once
// A module that adds its own items to each frame's RenderList after the scene's (the UI).
namespace sc {

class Runtime;
class TextureLibrary;
struct RenderList;

class RenderContributor {
  public:
    virtual ~RenderContributor() = default;
    virtual void collect(Runtime& runtime, RenderList& list, TextureLibrary& textures) = 0;
};

}  // namespace sc
