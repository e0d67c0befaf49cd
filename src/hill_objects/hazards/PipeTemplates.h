#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

struct PipeDef;

// The templates of the junk pipes of hill 2 and what they shoot: the pipes "PipeWide", "PipeTall" and
// "PipeWideToaster" (which shoots toasters), the chain "PipeChain" with its links "Link1" (O) and
// "Link2" (I), and the loose "TrashItem". Registered by their exact names; art comes from the sprite
// collection "SkyHazards", the trash sprites from `HillObjectTemplates`.
class PipeTemplates {
public:
    PipeTemplates() = delete;

    static constexpr const char* ChainTemplate = "PipeChain";
    static constexpr const char* OLinkTemplate = "Link1";
    static constexpr const char* ILinkTemplate = "Link2";
    static constexpr const char* TrashItemTemplate = "TrashItem";
    static constexpr const char* ToasterTemplate = "Toaster_Dud";

    // Registers the pipes, the chain, its links and the trash item.
    static void Register(engine::Engine& eng);

    static void BuildPipe(engine::GameObject& root, const PipeDef& def);
    static void BuildChain(engine::GameObject& root);
    static void BuildLink(engine::GameObject& root, bool oLink);
    static void BuildTrashItem(engine::GameObject& root);
};
