#pragma once
// How a UI texture of a rounded shape is cut into nine pieces so the shape keeps round corners
// at any size: the corner pieces keep their proportions, the edges stretch one way, the middle
// both ways. Fractions are of the texture's side (square textures).
namespace sc {

struct UiSlice {
    float border = 0.0f;  // each corner piece; 0: the texture is stretched whole
    float margin = 0.0f;  // the outer part of the border outside the shape (its soft shadow)
    float corner = 0.0f;  // canvas units the shape's corner round takes on screen, at most half the rect

    bool sliced() const { return border > margin && corner > 0.0f; }
};

}  // namespace sc
