/*
 * Turns its own object off in Awake without testing the platform, so whatever carries it is
 * hidden.
 */
#include "core/DeactivateIfNotGamecenter.h"

#include "engine/scene/GameObject.h"

void DeactivateIfNotGamecenter::Awake()
{
    if (gameObject()) {
        gameObject()->SetActive(false);
    }
}
