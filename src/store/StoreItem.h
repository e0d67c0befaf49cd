#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "store/StoreData.h"

// Holds the catalogue record of the store tile or panel it sits on.
class StoreItem : public engine::Cloneable<StoreItem> {
public:
    StoreData Data;
};
