#pragma once

#include <string>

namespace engine {
class GameObject;
}

// The life the hamster ball and the slug share with the other rescue creatures: the fly-in that ends
// in `onArrive`, the pick-up burst, the rider's hit sound and the end's explosion with debris.
class RescueRideLife {
public:
    RescueRideLife() = delete;

    static void FlyIn(engine::GameObject& creature, void (*onArrive)(engine::GameObject&));
    static void AttachBurst(engine::GameObject& creature, const std::string& explosionTemplate);
    static void HitSound();
    static void Explosion(engine::GameObject& creature, const std::string& explosionTemplate,
                          const std::string& debrisTemplate, int debrisCount);
};
