#include "meta/airstrike/AirstrikePayment.h"

#include <sstream>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "platform/LocalBackend.h"
#include "platform/cloud_save/CloudSave.h"

namespace {

// The sender's sends that went out, as the backend counts them; none when it cannot tell.
std::optional<std::int64_t> SendsOf(const std::string& sender)
{
    platform::LocalBackend* backend = platform::LocalBackend::Current();
    if (backend == nullptr || sender.empty()) {
        return std::nullopt;
    }
    std::string error;
    std::optional<std::int64_t> sent = backend->PushesSent(sender, error);
    if (!sent) {
        engine::Log::Warning("Airstrike: the backend cannot count the sends: " + engine::LogQuote(error));
    }
    return sent;
}

} // namespace

bool AirstrikePayment::Begin(int cost, const std::string& sender)
{
    // Whatever the new strike costs, a record still kept belongs to an earlier send: it is settled now (the
    // caller may have done so already), so that the record (if any) is always the latest send's.
    SettleKept();
    if (cost <= 0) {
        return true;
    }
    const std::int64_t before = SendsOf(sender).value_or(-1);
    platform::CloudSave& save = platform::CloudSave::Get();
    save.SetNote(NoteKey,
                 std::to_string(cost) + " " + (sender.empty() ? "-" : sender) + " " + std::to_string(before));
    if (!save.Flush()) {
        engine::Log::Warning("Airstrike: the strike's price is not saved yet; it is kept until it is");
        return false;
    }
    return true;
}

void AirstrikePayment::Settle(bool sent)
{
    platform::CloudSave& save = platform::CloudSave::Get();
    if (save.Note(NoteKey).empty()) {
        return;
    }
    std::optional<Pending> kept = Kept();
    const bool charge = sent && kept && kept->cost > 0;
    if (charge) {
        SaveManager::SpendCurrency(kept->cost);
    }
    Drop();
    // The charge and the dropped record reach the disk together, before the cloud copy sees the charge.
    save.Flush();
    if (charge) {
        save.Save();
    }
}

AirstrikePayment::Settled AirstrikePayment::SettleKept()
{
    const std::string text = platform::CloudSave::Get().Note(NoteKey);
    if (text.empty()) {
        return Settled::Nothing;
    }
    std::optional<Pending> kept = Kept();
    if (!kept) {
        Settle(false);
        return Settled::Dropped;
    }
    const std::optional<std::int64_t> now = SendsOf(kept->sender == "-" ? std::string() : kept->sender);
    if (kept->sentBefore >= 0 && now && *now <= kept->sentBefore) {
        engine::Log::Info("Airstrike: a strike of " + std::to_string(kept->cost) +
                          " stars did not go out before the game ended; nothing is charged");
        Settle(false);
        return Settled::Dropped;
    }
    engine::Log::Info("Airstrike: a strike of " + std::to_string(kept->cost) +
                      " stars went out before the game ended; it is paid now");
    Settle(true);
    return Settled::Charged;
}

void AirstrikePayment::Drop()
{
    platform::CloudSave::Get().SetNote(NoteKey, "");
}

std::optional<AirstrikePayment::Pending> AirstrikePayment::Kept()
{
    const std::string text = platform::CloudSave::Get().Note(NoteKey);
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<Pending> kept = Parse(text);
    if (!kept) {
        engine::Log::Warning("Airstrike: the kept strike " + engine::LogQuote(text) +
                             " cannot be read; it is dropped without a charge");
    }
    return kept;
}

std::optional<AirstrikePayment::Pending> AirstrikePayment::Parse(const std::string& text)
{
    std::istringstream fields(text);
    Pending pending;
    std::string rest;
    if (!(fields >> pending.cost >> pending.sender >> pending.sentBefore) || (fields >> rest) ||
        pending.cost <= 0 || pending.sentBefore < -1) {
        return std::nullopt;
    }
    return pending;
}
