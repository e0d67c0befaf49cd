/*
 * Classifies link texts by prefix, extracts digits, picks bucket labels, hashes text and writes
 * diagnostic log lines. The functions keep no state and need no call order; the three link tests
 * share one prefix helper, while hashing and logging are handed to the platform and the engine.
 */
#include "core/ManagerUtilities.h"

#include <chrono>

#include "engine/base/Log.h"
#include "platform/Md5.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string ManagerUtilities::NumericOnly(std::string_view input)
{
    std::string digits;
    for (char c : input) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

bool ManagerUtilities::IsURL(std::string_view input)
{
    return StartsWith(input, "http://") || StartsWith(input, "https://");
}

bool ManagerUtilities::IsScene(std::string_view input)
{
    return StartsWith(input, "scene://");
}

bool ManagerUtilities::IsVideo(std::string_view input)
{
    return StartsWith(input, "video://");
}

std::string ManagerUtilities::GetBucketString(float value, const std::vector<float>& values,
                                              const std::vector<std::string>& bucketValues)
{
    if (bucketValues.empty()) {
        return {};
    }
    // Bounds must ascend, because the first match wins. With bounds 10, 20 and labels a, b, c, the
    // value 10 gives b and 25 falls through to c.
    for (std::size_t i = 0; i < values.size() && i < bucketValues.size(); ++i) {
        if (value < values[i]) {
            return bucketValues[i];
        }
    }
    return bucketValues.back();
}

std::string ManagerUtilities::Md5Sum(std::string_view strToEncrypt)
{
    return platform::Md5Hex(strToEncrypt);
}

bool ManagerUtilities::ConditionOrDebugKey(bool condition, std::string_view /*key*/)
{
    return condition;
}

void ManagerUtilities::TimeExecution(const VoidFunction& function, const std::string& functionName)
{
    if (!function) {
        return;
    }
    // A steady clock keeps the measurement unaffected by system time changes.
    auto start = std::chrono::steady_clock::now();
    function();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info(functionName + " took " + std::to_string(seconds) + " seconds");
}

void ManagerUtilities::PrintDebugFlagError(const std::string& errorString)
{
    engine::Log::Error("IF PRINTED, A DEBUG SETTING IS ON: " + errorString + "DISABLE BEFORE RELEASE!");
}
