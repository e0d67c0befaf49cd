/*
 * Applies the stored sorting layer and order on waking to the assigned mesh renderer, or to the
 * one on the same object if none was assigned, and does nothing without either.
 */
#include "hill_objects/SetMeshRendererSortingLayer.h"

#include "engine/render/MeshRenderer.h"
#include "hill_objects/HillObjectTemplates.h"

void SetMeshRendererSortingLayer::Awake()
{
    if (!meshRenderer) {
        meshRenderer = GetComponent<engine::MeshRenderer>();
    }
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        mesh->SetSortingLayerName(sortingLayerName);
        mesh->SetSortingOrder(sortingOrder);
    }
}

void SetMeshRendererSortingLayer::RemapReferences(const engine::ObjectRemap& remap)
{
    HillObjectTemplates::Remap(remap, meshRenderer);
}
