/*
 * Couples a handle in the interface camera's space to the character in the game camera's space,
 * converting between them with Scale(). The flag isBeingDragged sets the direction: while it is
 * on, Update places the character from the handle, and otherwise LateUpdate places the handle from
 * the character. OnDragged moves just the handle, and the character follows in Update. Press and
 * Release belong together: without the release the character stays kinematic, without its collider
 * and unable to die.
 */
#include "gameplay/character/WobzelDragControl.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/character/Wobzel.h"

namespace {

// Screen pixels per world unit of a camera before its zoom.
float PixelsPerUnit(const engine::Camera& camera)
{
    // The orthographic size is half the view height, hence the doubling: 1000 pixels at size 5
    // give 100 pixels per unit. A size of zero gives 0, which Start checks before dividing.
    const float half = camera.baseOrthographicSize();
    return half > 0.0f ? camera.PixelRect().height / (2.0f * half) : 0.0f;
}

} // namespace

void WobzelDragControl::Start()
{
    if (engine::TappableItem* item = selfUIItem.Get()) {
        // The callbacks capture this object, so their ids are kept for OnDestroy to take them off
        // the item again.
        pressedId = item->pressed.Add([this](engine::TappableItem& i) { OnPressed(i); });
        releasedId = item->released.Add([this](engine::TappableItem& i) { OnReleased(i); });
        draggedId = item->dragged.Add([this](engine::TappableItem& i) { OnDragged(i); });
    }
    const engine::Camera* ui = UICamera.Get();
    const engine::Camera* game = gameCamera.Get();
    // If either camera is missing or the game scale is 0, the ratio keeps its default of 1.
    if (ui != nullptr && game != nullptr && PixelsPerUnit(*game) > 0.0f) {
        UItoGameRatio = PixelsPerUnit(*ui) / PixelsPerUnit(*game);
    }
}

void WobzelDragControl::OnDestroy()
{
    if (engine::TappableItem* item = selfUIItem.Get()) {
        item->pressed.Remove(pressedId);
        item->released.Remove(releasedId);
        item->dragged.Remove(draggedId);
    }
}

float WobzelDragControl::Scale() const
{
    const engine::Camera* game = gameCamera.Get();
    const float zoom = game != nullptr ? game->zoomFactor() : 1.0f;
    // A zoomed-in game camera shows fewer units on the same screen: ratio 0.5 at zoom 2 gives 0.25
    // game units per interface unit.
    return UItoGameRatio / zoom;
}

void WobzelDragControl::Update()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    engine::Camera* game = gameCamera.Get();
    engine::Camera* ui = UICamera.Get();
    if (wobzel == nullptr) {
        return;
    }
    transform()->SetRotation(wobzel->transform()->rotation());
    if (!isBeingDragged || game == nullptr || ui == nullptr || Scale() <= 0.0f) {
        return;
    }
    // The local position is read as the offset from the interface camera. At scale 0.25 a handle 4
    // units to the right puts the character 1 unit right of the game camera.
    const engine::Vec3 offset = ui->transform()->TransformDirection(transform()->localPosition()) * Scale();
    const engine::Vec3 at = game->transform()->position();
    engine::Transform* character = wobzel->transform();
    character->SetPosition({at.x + offset.x, at.y + offset.y, character->position().z});
}

// The inverse of the placing in Update. It divides by Scale(), so a scale of zero or less has to
// leave early.
void WobzelDragControl::LateUpdate()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    engine::Camera* game = gameCamera.Get();
    engine::Camera* ui = UICamera.Get();
    if (isBeingDragged || wobzel == nullptr || game == nullptr || ui == nullptr || Scale() <= 0.0f) {
        return;
    }
    const engine::Vec3 from = game->transform()->position();
    const engine::Vec3 to = wobzel->transform()->position();
    const engine::Vec3 local =
        ui->transform()->InverseTransformDirection({to.x - from.x, to.y - from.y, 0.0f});
    const float z = transform()->localPosition().z;
    transform()->SetLocalPosition({local.x / Scale(), local.y / Scale(), z});
}

void WobzelDragControl::OnPressed(engine::TappableItem& /*item*/)
{
    Press();
}

void WobzelDragControl::OnReleased(engine::TappableItem& /*item*/)
{
    Release();
}

void WobzelDragControl::OnDragged(engine::TappableItem& item)
{
    // The handle follows the finger; the character follows the handle.
    engine::Transform* parent = transform()->parent();
    const engine::Vec2 touch = item.TouchWorldPosition();
    const engine::Vec3 world{touch.x, touch.y, transform()->position().z};
    // Converted to the parent's space because Update reads the local position.
    transform()->SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

void WobzelDragControl::Press()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        return;
    }
    if (FollowTarget* follow = wobzel->Follower.Get()) {
        follow->TurnOff();
    }
    if (auto* collider = wobzel->gameObject()->GetComponent<engine::PolygonCollider2D>()) {
        collider->SetEnabled(false);
    }
    if (engine::Rigidbody2D* body = wobzel->GetBody()) {
        // A kinematic body is not moved by gravity or hits, which would otherwise work against the
        // positions Update writes.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    wobzel->BeanCount = 0;
    wobzel->canDie = false;
    isBeingDragged = true;
}

void WobzelDragControl::Release()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        return;
    }
    if (FollowTarget* follow = wobzel->Follower.Get()) {
        follow->TurnOn();
    }
    if (auto* collider = wobzel->gameObject()->GetComponent<engine::PolygonCollider2D>()) {
        collider->SetEnabled(true);
    }
    if (engine::Rigidbody2D* body = wobzel->GetBody()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    wobzel->BeanCount = ReleaseBeans;
    wobzel->canDie = true;
    isBeingDragged = false;
}
