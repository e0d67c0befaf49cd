#include "gameplay/SpecialFartControl.h"

// The effects, their sounds and screams come with the equipped effects' templates; until then a boost
// shows the character's own cloud puffs.

void SpecialFartControl::Fart() {}

void SpecialFartControl::CheckFart() {}

void SpecialFartControl::StopFart() {}

void SpecialFartControl::StopLastScreamSFX() {}
