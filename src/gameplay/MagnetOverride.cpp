#include "gameplay/MagnetOverride.h"

void MagnetOverride::RunOverride(float /*xVel*/, float /*yVel*/)
{
    ++overrides;
}
