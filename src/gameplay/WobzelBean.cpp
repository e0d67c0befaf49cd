#include "gameplay/Wobzel.h"

// The bean boost and its effect come with the boost work; until then a swipe reaches a boost that does
// nothing.

void Wobzel::UseBean(engine::Vec2 /*direction*/, bool /*freeBean*/) {}

void Wobzel::CheckFart() {}
