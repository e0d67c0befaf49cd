#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The hill objects the run places that have no object of their own yet, and the plain props of the
// hill. A stand-in is a labelled placeholder of the template's exact name and rough size: its sprite,
// its spacing data (`ObjectStats`), a 2D body where the hill gives it one, and the component class the
// hill recognises it by; it does nothing. The plain props (bowling ball, boulders, car, mailbox, tire,
// board, bone) are finished objects: a tuned body and collider with a placeholder sprite and their hit
// sounds. Every name is registered only while no builder of that name exists, so the objects of the
// other folders take over as they come; the app's registration (app/Registration.cpp) calls `Register`
// after every other template registration.
class HillStandInTemplates {
public:
    // Sprite collections of the stand-ins and of the plain props.
    static constexpr const char* StandInArt = "StandIns";
    static constexpr const char* PropArt = "HillProps";

    // Registers each stand-in and plain prop whose name has no builder yet.
    static void Register(engine::Engine& eng);
    // Builds the plain prop `name` (body, collider, placeholder sprite unless `root` shows one already,
    // hit sounds) on `root`, for an object that adds its own behaviour to the prop; nothing for a name
    // that is no plain prop.
    static void BuildPlainProp(engine::GameObject& root, const std::string& name);

private:
    static void RegisterStandIns(engine::Engine& eng);
    static void RegisterProps(engine::Engine& eng);
};
