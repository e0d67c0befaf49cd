#include "hill_objects/Bike.h"

// The bike's pedalling, figure and booster arrive with the bike itself; until then the character's
// calls reach a bike that only holds its flags.

void Bike::Propel() {}

void Bike::ShowAnims() {}

void Bike::PlayAnims() {}

void Bike::SetFrameRate(float /*fps*/) {}

void Bike::StartRocket() {}
