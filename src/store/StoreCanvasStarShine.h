#pragma once

#include <string>

#include "store/StoreCanvasShine.h"

// The shine of a featured tile: stripes of world sprites sweep from local x 350 to -350 and the sparkles
// grow to 100 times; it runs by itself from its start until it is stopped or destroyed, without sound.
class StoreCanvasStarShine : public StoreCanvasShine {
public:
    void Start() override { StartAnimation(); }

protected:
    float StripeStartX() const override { return 350.0f; }
    float StripeEndX() const override { return -350.0f; }
    float SparkleScale() const override { return 100.0f; }
    bool PlaysShimmer() const override { return false; }
};
