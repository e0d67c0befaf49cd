#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The price of a strike, kept on the device from the press until the strike is settled, so a strike is
// paid exactly once even when the app ends between the send and its answer. The record is a note of the
// cloud save's local store (NoteKey): the cost, the sender's uid and how many of the sender's sends had
// gone out before this one, as the backend counts them. Settling takes the stars and drops the note in one
// local write, and only then is the cloud copy saved, so no copy ever holds the charge while the record
// still stands. Static only; main thread.
class AirstrikePayment {
public:
    AirstrikePayment() = delete;

    // The cloud save note that holds the record.
    static constexpr const char* NoteKey = "airstrike.pending_strike";

    // A strike sent and not settled yet.
    struct Pending {
        int cost = 0;
        std::string sender;
        // The sender's sends that had gone out before this one; -1 when the backend could not tell.
        std::int64_t sentBefore = -1;
    };

    // Saves the record of a strike of `cost` stars that `sender` (a uid) is about to send; a cost of 0 or
    // less records nothing. A record still kept from an earlier send is settled first, whatever the cost.
    // False when the record could not be written to disk (logged); it is then written at the next save of the
    // device.
    static bool Begin(int cost, const std::string& sender);
    // The answer of the send: when it went out, the kept record's stars are taken (never below zero); the
    // record goes either way. Nothing happens without a record.
    static void Settle(bool sent);
    // What settling a kept record did.
    enum class Settled {
        Nothing,
        Charged,
        Dropped
    };

    // A record left by an app run that ended before the answer came. The strike went out when the backend
    // counts more sends from the sender than before it, or cannot tell: the stars are taken once. When it
    // counts none since, the strike never left and the record is dropped without a charge.
    static Settled SettleKept();
    // Drops the record without a charge; the caller writes it together with the stars it took.
    static void Drop();
    // The kept record; none when there is none or its text cannot be read (logged).
    static std::optional<Pending> Kept();
    // A record's text ("<cost> <sender> <sentBefore>"); none when it is not one.
    static std::optional<Pending> Parse(const std::string& text);
};
