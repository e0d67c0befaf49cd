#include "platform/UrlOpener.h"

#include <cerrno>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace platform {

namespace {

std::unique_ptr<UrlOpener>& Installed()
{
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

UrlOpener& UrlOpener::Get()
{
    std::unique_ptr<UrlOpener>& opener = Installed();
    if (!opener) {
        opener = std::make_unique<UrlOpener>(true);
    }
    return *opener;
}

std::unique_ptr<UrlOpener> UrlOpener::Install(std::unique_ptr<UrlOpener> opener)
{
    std::unique_ptr<UrlOpener> previous = std::move(Installed());
    Installed() = std::move(opener);
    return previous;
}

bool UrlOpener::HasAllowedForm(std::string_view url)
{
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    for (std::string_view scheme : {"https://", "mailto:", "market://"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

bool UrlOpener::Open(std::string_view url)
{
    std::string address(url);
    if (!HasAllowedForm(address) || (policy && !policy(address))) {
        // The address itself may carry personal data; only the fact is logged.
        engine::Log::Warning("Refused to open an address that is not allowed");
        refused.push_back(address);
        return false;
    }
    opened.push_back(address);
    if (recordOnly) {
        // Addresses often come from the deployment settings, whose values are never logged.
        engine::Log::Info("Opened an outside address (recorded only)");
        return true;
    }
    return Launch(address);
}

bool UrlOpener::Launch(const std::string& url)
{
    // Everything the child needs is built before fork: after it only exec-safe calls are made.
    const char* program = "xdg-open";
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = ::fork();
    if (child < 0) {
        engine::Log::Error(std::string("Could not start xdg-open: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // A grandchild runs the handler so nobody has to wait for it and no zombie is left.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(program, argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        engine::Log::Error("Could not start xdg-open");
        return false;
    }
    return true;
}

} // namespace platform
