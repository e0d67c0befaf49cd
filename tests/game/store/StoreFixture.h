#pragma once

#include <memory>
#include <string>

#include "core/EconomyLoader.h"
#include "engine/base/Log.h"
#include "game/core/utilities/UtilitiesFixture.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "store/StoreFunctions.h"
#include "store/StoreScreenTemplates.h"

namespace tz {

// A fresh install with the store's rules object on an object of its own: the built-in catalogue and
// economy, default saved values, a recording cloud, social network and backend, a fake clock, the
// server-time host on a scripted HTTP transport, a recording browser and the log captured.
class StoreFixture : public UtilitiesFixture {
protected:
    void SetUp() override
    {
        UtilitiesFixture::SetUp();
        StoreFunctions::ResetCatalogue();
        auto fake = std::make_unique<platform::FakeHttpTransport>();
        http = fake.get();
        platform::Http::Install(std::make_unique<platform::Http>(std::move(fake)));
        platform::Settings::Get().Set("game_api_host", "https://api.test");
        platform::UrlOpener::Install(std::make_unique<platform::UrlOpener>(true));
        StoreScreenTemplates::Register(engine::Engine::Current());
        store = engine::Engine::Current().CreateObject("Store")->AddComponent<StoreFunctions>();
        StoreFunctions::debugResetEnabled = true;
    }
    void TearDown() override
    {
        StoreFunctions::debugResetEnabled = false;
        platform::UrlOpener::Install(nullptr);
        platform::Http::Install(nullptr);
        StoreFunctions::ResetCatalogue();
        UtilitiesFixture::TearDown();
    }

    // Replies to the next "/time" requests with `body` (status 200), or with a server error.
    void ServerTime(const std::string& body, long status = 200)
    {
        http->ClearRoutes();
        http->AddRoute("https://api.test/time", status, body);
    }
    void SetQuarterPrice(int price)
    {
        for (StoreData& data : StoreFunctions::StoreListing["store_hats"]) {
            data.Cost = price;
        }
    }

    StoreFunctions* store = nullptr;
    platform::FakeHttpTransport* http = nullptr;
    engine::LogCapture log{engine::LogLevel::Info};
};

} // namespace tz
