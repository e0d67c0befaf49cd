#pragma once

namespace engine {

// Sets a flag for the life of a scope and clears it on every way out (a pass under way, say).
class FlagScope {
public:
    explicit FlagScope(bool& target) : flag(target) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
};

} // namespace engine
