/*
 * Logs and records shares, and keeps the current sheet in a function-local static slot that Get
 * fills on demand and Install swaps, so after a null install the next Get builds a new sheet.
 */
#include "platform/ShareSheet.h"

#include "engine/base/Log.h"

namespace platform {

namespace {

std::unique_ptr<ShareSheet>& Slot()
{
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}

} // namespace

void ShareSheet::Open(const std::string& subject, const std::string& title, const std::string& text)
{
    engine::Log::Info("Share sheet: " + title + " | " + text);
    shares.push_back({subject, title, text});
}

ShareSheet& ShareSheet::Get()
{
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<ShareSheet>();
    }
    return *slot;
}

std::unique_ptr<ShareSheet> ShareSheet::Install(std::unique_ptr<ShareSheet> sheet)
{
    // Null when neither Get nor Install has filled the slot yet.
    auto previous = std::move(Slot());
    Slot() = std::move(sheet);
    return previous;
}

} // namespace platform
