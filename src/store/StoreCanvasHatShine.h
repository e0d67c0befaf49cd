#pragma once

#include <string>

#include "store/StoreCanvasShine.h"

// The shine of the previewed hat tile: canvas stripes sweep from anchored x 200 to -200, the sparkles pulse
// to full size, and every second cycle from a start plays "buy-shimmer". The store starts it on the previewed
// hat and stops it on every other hat tile.
class StoreCanvasHatShine : public StoreCanvasShine {
public:
    // Starts from the reset pose, unless the store already started it on this frame's new tile.
    void Start() override
    {
        if (playCount == 0) {
            ResetAnimation();
        }
    }

protected:
    float StripeStartX() const override { return 200.0f; }
    float StripeEndX() const override { return -200.0f; }
    float SparkleScale() const override { return 1.0f; }
    bool PlaysShimmer() const override { return playCount % SFXPlayCount == 0; }
};
