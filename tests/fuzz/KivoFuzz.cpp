// Layered animation data: the frame images its library describes, the import into a world or a canvas
// animator, and playback over a few frames.

#include <memory>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/Canvas.h"
#include "presentation/kivo/KivoAnimator.h"
#include "presentation/kivo/KivoCanvasAnimator.h"
#include "presentation/kivo/KivoLibrary.h"

namespace {

engine::Engine* eng = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    eng = new engine::Engine(engine::EngineConfig{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Text(data, size);
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        document = nlohmann::ordered_json::object();
    }
    auto collection = KivoLibrary::BuildCollection("Kivo/fuzz", document);
    engine::GameObject* root = eng->CreateObject("Fuzz");
    KivoBaseAnimator* animator = nullptr;
    // Odd sizes go to a canvas animator, whose sprites rasterise every frame image.
    if (size % 2 == 1) {
        root->AddComponent<engine::Canvas>();
        engine::GameObject* object = eng->CreateObject("Canvas animator", root);
        auto* canvasAnimator = object->AddComponent<KivoCanvasAnimator>();
        canvasAnimator->librarySprites = KivoLibrary::BuildLibrarySprites(*collection);
        animator = canvasAnimator;
    } else {
        auto* worldAnimator = root->AddComponent<KivoAnimator>();
        worldAnimator->spriteCollectionData = collection;
        animator = worldAnimator;
    }
    animator->jsonText = text;
    animator->Rebuild();
    animator->playAutomatically = true;
    animator->Play();
    for (int frame = 0; frame < 8; ++frame) {
        eng->Frame(1.0 / 60.0);
    }
    eng->DestroyImmediate(root);
    eng->Frame(1.0 / 60.0);
    return 0;
}
