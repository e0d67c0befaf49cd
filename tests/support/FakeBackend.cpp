/*
 * Records each operation the local backend announces and looks up, by exact kind, the failure text
 * and delay a test has set for it.
 */
#include "support/FakeBackend.h"

namespace tz {

int FakeBackend::Count(const std::string& kind) const
{
    int count = 0;
    for (const auto& operation : operations) {
        count += operation.first == kind ? 1 : 0;
    }
    return count;
}

bool FakeBackend::Wrote() const
{
    return Count("set") + Count("merge") + Count("delete") + Count("commit") > 0;
}

platform::LocalBackend::Interception FakeBackend::Intercept(const std::string& kind, const std::string& path)
{
    // Recorded before the script is consulted, so failed and delayed operations count as well.
    operations.emplace_back(kind, path);
    Interception interception;
    if (auto it = failures.find(kind); it != failures.end()) {
        interception.failure = it->second;
    }
    // Looked up apart from the failure, so one kind can have both; a kind with neither keeps the
    // defaults.
    if (auto it = delays.find(kind); it != delays.end()) {
        interception.delayFrames = it->second;
    }
    return interception;
}

} // namespace tz
