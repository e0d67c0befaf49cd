/*
 * Applies the sorting layer and order once, in Awake; if no mesh is assigned or found, it does
 * nothing.
 */
#include "hill_objects/rescue/SetMeshRendererSortingLayer.h"

#include "engine/render/MeshRenderer.h"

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
