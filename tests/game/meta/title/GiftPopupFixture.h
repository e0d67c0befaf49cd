#pragma once

#include <string>
#include <vector>

#include "TitleFixture.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/GiftCollectBox.h"
#include "online/FirebaseManager.h"

namespace tz {

// The title with its gift popups: hats of the manifest owned or not, a played run, the server's clock at
// `Now`, and reading the popups' parts.
class GiftPopupFixture : public TitleFixture {
protected:
    static constexpr long long Now = 1760000000;

    // Every hat of the manifest owned, except the first `unowned` ones.
    void OwnHats(std::size_t unowned)
    {
        const std::vector<std::string> hats = GiftCollectBox::ManifestHats();
        ASSERT_GT(hats.size(), 3u);
        for (std::size_t i = 0; i < hats.size(); ++i) {
            SaveManager::GetHatCloudBool(hats[i])->SetValue(i >= unowned);
        }
    }
    bool Owns(const std::string& hat) const
    {
        platform::CloudBool* flag = SaveManager::GetHatCloudBool(hat);
        return flag != nullptr && flag->Value();
    }
    // Opens the title after a played run with the gift due; runs until the gift popup has started.
    void OpenWithGiftDue(int giftdate = 0)
    {
        BootManagers();
        SaveManager::distance.SetValue(1200);
        SaveManager::giftdate.SetValue(giftdate);
        ServerTime(Now);
        OpenTitle(false);
        driver->RunUntil([this] { return Find(GiftPath) != nullptr; }, 2.0, "the gift popup");
        driver->Step(1);
    }
    // Runs until the chain has ended, at most `seconds`.
    void RunUntilChainEnded(double seconds = 3.0)
    {
        driver->RunUntil([this] { return ChainEnded(); }, seconds, "the end of the chain");
    }
    void TapIn(const std::string& popupPath, const std::string& button)
    {
        engine::GameObject* object = Find(popupPath + "/Parallax/Container/" + button);
        ASSERT_NE(object, nullptr) << button;
        auto* item = object->GetComponent<engine::TappableItem>();
        item->clicked.Raise(*item);
    }
    std::string TextIn(const std::string& path) const
    {
        engine::GameObject* object = Find(path);
        return object != nullptr ? object->GetComponent<engine::TextMesh>()->text() : "<none>";
    }
    bool ActiveIn(const std::string& path) const
    {
        engine::GameObject* object = Find(path);
        return object != nullptr && object->activeSelf();
    }
    int Sounds(const std::string& clip) const
    {
        return driver->engine().Service<engine::AudioService>().recorder().Count(
            engine::AudioCall::PlayOneShot, clip);
    }

    static constexpr const char* GiftPath = "MiddleContainer/GiftPopup";
    static constexpr const char* NotificationPath = "MiddleContainer/NotificationPopup";
};

} // namespace tz
