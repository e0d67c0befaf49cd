/*
 * Derives the offset from absolute time instead of adding steps, so it does not depend on how many
 * frames ran.
 */
#include "presentation/TextureScroll.h"

#include "engine/base/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

void TextureScroll::Start()
{
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

void TextureScroll::Update()
{
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        mesh->material.SetMainTextureOffset(Speed * static_cast<float>(engine::Time::time()));
    }
}
