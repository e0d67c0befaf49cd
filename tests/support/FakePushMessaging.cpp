/*
 * Counts token requests, giving the scripted answer or else the base one.
 */
#include "support/FakePushMessaging.h"

namespace tz {

std::pair<std::string, std::string> FakePushMessaging::RequestToken()
{
    ++requests;
    return answer ? *answer : PushMessaging::RequestToken();
}

} // namespace tz
