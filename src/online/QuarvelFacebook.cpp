#include "online/QuarvelFacebook.h"

#include "engine/base/Numbers.h"
#include "platform/AnalyticsSink.h"

namespace {

std::unique_ptr<QuarvelFacebook>& Installed()
{
    static std::unique_ptr<QuarvelFacebook> wrapper;
    return wrapper;
}

std::string WithoutParentheses(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c != '(' && c != ')') {
            out += c;
        }
    }
    return out;
}

} // namespace

QuarvelFacebook::QuarvelFacebook() = default;

QuarvelFacebook::QuarvelFacebook(std::string filePath)
    : sink(std::make_unique<platform::AnalyticsSink>(std::move(filePath))), recording(false)
{}

QuarvelFacebook::~QuarvelFacebook() = default;

QuarvelFacebook* QuarvelFacebook::instance()
{
    return Installed().get();
}

std::unique_ptr<QuarvelFacebook> QuarvelFacebook::Install(std::unique_ptr<QuarvelFacebook> wrapper)
{
    auto previous = std::move(Installed());
    Installed() = std::move(wrapper);
    return previous;
}

void QuarvelFacebook::LogAppEvent(const std::string& name, std::optional<double> value,
                                  const std::optional<Parameters>& parameters)
{
    AppEvent event{WithoutParentheses(name), value, parameters};
    if (sink) {
        platform::AnalyticsEvent line{event.name, parameters.value_or(Parameters{})};
        if (value) {
            line.parameters.emplace_back("valueToSum", engine::FormatInvariant(*value));
        }
        sink->LogEvent(line);
    }
    if (recording) {
        events.push_back(std::move(event));
    }
}

void QuarvelFacebook::LogAppEvent(const std::string& name, const Parameters& parameters)
{
    LogAppEvent(name, std::nullopt, parameters);
}

void QuarvelFacebook::LogAchievement(const std::string& id)
{
    LogAppEvent(AchievementEventName, Parameters{{AchievementDescription, id}});
}
