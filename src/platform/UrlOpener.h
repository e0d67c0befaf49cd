#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens outside addresses (web pages, mail, the app store) in the system's handler.
// Only "https://", "mailto:" and "market://" addresses pass, and then only when the policy hook
// agrees. On the desktop the address goes to xdg-open as one argument, never through a shell;
// in recording mode (tests, headless runs) addresses are recorded and nothing is opened.
class UrlOpener {
public:
    // Decides whether an address (already of an allowed scheme) may be opened.
    using Policy = std::function<bool(std::string_view url)>;

    // A recording opener when `recordOnly`, else one that launches xdg-open.
    explicit UrlOpener(bool recordOnly = false) : recordOnly(recordOnly) {}

    // The opener the game uses; installed by the app (a recording one otherwise).
    static UrlOpener& Get();
    // Installs an opener (nullptr restores the recording default). Returns the previous one.
    static std::unique_ptr<UrlOpener> Install(std::unique_ptr<UrlOpener> opener);

    // Opens the address; false (logged) when refused or when the handler could not be started.
    bool Open(std::string_view url);
    // Replaces the policy hook (an empty one allows every address of an allowed scheme).
    void SetPolicy(Policy hook) { policy = std::move(hook); }
    // True when the address has an allowed scheme and no control characters or blanks.
    static bool HasAllowedForm(std::string_view url);

    // Addresses accepted so far, in order (also in launching mode).
    const std::vector<std::string>& Opened() const { return opened; }
    // Addresses refused so far, in order.
    const std::vector<std::string>& Refused() const { return refused; }

private:
    bool Launch(const std::string& url);

    bool recordOnly = false;
    Policy policy;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

} // namespace platform
