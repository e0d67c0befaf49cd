// Answers of the network: the server-time reply (as a time and as Unix seconds), a picture download, the
// web date of a "Date" field and the time server's "Date" field, each with any status, fields and body.

#include <memory>

#include "FuzzSupport.h"
#include "online/FirebaseManager.h"
#include "online/ServerTime.h"
#include "platform/Settings.h"
#include "platform/TimeUtil.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    platform::Settings::Get().Set("game_api_host", "https://api.test");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    // Status, then the "Date" field, then the body.
    const long status = (data[0] << 8 | data[1]) % 600;
    std::vector<std::string> parts = fuzz::Parts(data + 2, size - 2, 2);

    auto transport = std::make_unique<platform::FakeHttpTransport>();
    platform::FakeHttpRoute route;
    route.url = "https://api.test/*";
    route.status = status;
    route.headers.Add("Date", parts[0]);
    route.body = parts[1];
    transport->AddRoute(std::move(route));
    platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));

    ServerTime::RequestServerTime([](std::optional<platform::UtcTime> time) {
        if (time) {
            (void)platform::TimeUtil::ToDeviceZone(*time);
        }
    });
    platform::HttpRequestData picture = platform::HttpRequestData::Get("https://api.test/picture.png");
    picture.decodeImage = true;
    picture.maxBodyBytes = 1 << 16;
    platform::HttpRequest download = platform::Http::Get().Send(std::move(picture));
    platform::Http::Get().Poll();
    platform::Http::Get().Poll();
    (void)ServerTime::RequestToDateTime(download);
    (void)ServerTime::RequestToUnixTimestamp(download);
    (void)FirebaseManager::ServerTimeFromDate(parts[0]);
    if (std::optional<platform::UtcTime> date =
            platform::TimeUtil::ParseHttpDate(download.Response().headers.Get("Date"))) {
        (void)platform::TimeUtil::ToZone(*date, "America/Boise");
    }
    platform::Http::Install(nullptr);
    return 0;
}
