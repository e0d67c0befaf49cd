/*
 * Queues completions through Post and runs them in Pump, and holds the current service in a
 * function-local static. Get creates a LocalSocialNetwork whenever that slot is empty, which is
 * also how a null Install brings the default back.
 */
#include "platform/SocialNetwork.h"

#include "engine/base/Guarded.h"
#include "engine/base/Numbers.h"
#include "platform/LocalSocialNetwork.h"

namespace platform {

namespace {

std::unique_ptr<SocialNetwork>& Installed()
{
    static std::unique_ptr<SocialNetwork> service;
    return service;
}

} // namespace

std::string SocialValueText(const SocialValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return engine::FormatInvariant(*number);
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    return std::get<bool>(value) ? "True" : "False";
}

void SocialNetwork::Pump()
{
    // The queue is emptied before any task runs. A task that calls Post adds to the new queue and
    // waits for the next Pump; without the swap it would grow the vector under this loop.
    std::vector<std::function<void()>> ready;
    ready.swap(pending);
    for (auto& task : ready) {
        engine::RunGuarded("A social network handler", task);
    }
}

void SocialNetwork::Post(std::function<void()> task)
{
    pending.push_back(std::move(task));
}

SocialNetwork& SocialNetwork::Get()
{
    auto& service = Installed();
    if (!service) {
        service = std::make_unique<LocalSocialNetwork>();
    }
    return *service;
}

std::unique_ptr<SocialNetwork> SocialNetwork::Install(std::unique_ptr<SocialNetwork> service)
{
    auto previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

} // namespace platform
