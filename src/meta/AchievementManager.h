#pragma once

#include <set>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

// The achievement service of the scenes where achievements can be earned. The character, the hill
// and the run object report an achievement by its id, often again and again while its condition
// holds; only the first report of an id earns it (its saved flag is set), every later one does
// nothing. Reached through `instance`.
class AchievementManager : public engine::Component {
public:
    // Becomes the instance.
    void Awake() override;
    void OnDestroy() override;
    std::string ClassName() const override { return "AchievementManager"; }

    // The service of the loaded scene; none where no achievement can be earned.
    static engine::Handle<AchievementManager> instance;

    // Earns the achievement `id` the first time it is reported: sets its saved flag (local copy) and
    // logs it. Earned ids, and ids without a saved flag (logged once), are ignored afterwards.
    void EarnedAchievement(const std::string& id);

private:
    // Ids already handled in this scene.
    std::set<std::string> handled;
};
