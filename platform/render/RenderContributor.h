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
    // A frame the render module did not collect (headless): drop what was kept for its drawing.
    virtual void frameNotCollected() {}
};

}  // namespace sc
