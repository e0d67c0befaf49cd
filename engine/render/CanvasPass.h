#pragma once

namespace engine {

class RenderDevice;

// Something drawn over every world camera, in screen pixels (the canvas UI). Passes draw after all
// cameras, in ascending sorting order.
class CanvasPass {
public:
    virtual ~CanvasPass() = default;
    virtual int CanvasSortingOrder() const = 0;
    // Draws in target pixels (origin top-left); the device has no clip set.
    virtual void DrawCanvas(RenderDevice& device) = 0;
};

} // namespace engine
