#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The device's native share sheet: the player picks where a text goes. This machine has none, so the
// desktop sheet logs what would be shared and keeps it, newest last, for whoever looks (tests, a
// developer). The call returns at once; nothing is reported back. Main thread only.
class ShareSheet {
public:
    // One share as it was asked for.
    struct Share {
        std::string subject;
        std::string title;
        std::string text;

        bool operator==(const Share&) const = default;
    };

    virtual ~ShareSheet() = default;

    // Opens the sheet with a subject, a title and the text to share.
    virtual void Open(const std::string& subject, const std::string& title, const std::string& text);

    // The shares opened so far, oldest first.
    const std::vector<Share>& Shares() const { return shares; }

    // The installed sheet (the desktop sheet when none was installed).
    static ShareSheet& Get();
    // Installs a sheet (nullptr restores a fresh desktop sheet). Returns the previous one.
    static std::unique_ptr<ShareSheet> Install(std::unique_ptr<ShareSheet> sheet);

private:
    std::vector<Share> shares;
};

} // namespace platform
