#include "gameplay/Wobzel.h"

// The portal trick comes with the portal ramp; until then nothing starts it.

void Wobzel::PortalUpdate() {}

void Wobzel::EnforcePortalHiding() {}
