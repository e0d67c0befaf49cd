/*
 * Makes, shares and receives invite links whose last two path parts are "invite" and the inviter's
 * user id. On the way out, a request body goes either to the hosted link service or to the local
 * one, and both answers meet in FinishDynamicLink, which raises OnCreateDynamicLink and opens the
 * share sheet. On the way in, a url is reduced to the inviter's id and queued. UpdateDynamicLink
 * acts on the queued invite once the backend, the push token check and the first scene are ready,
 * so it has to be called again until then.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LoadingController.h"
#include "core/StringConst.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/scene/Engine.h"
#include "online/FirebaseManager.h"
#include "platform/LocalBackend.h"
#include "platform/LocalLinkService.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "platform/http/Http.h"
#include "presentation/Localizer.h"

namespace {

constexpr const char* LinkFeature = "Invite links";
// The leading slash is why CreateDynamicLink strips trailing slashes from the host before joining
// the two.
constexpr const char* LinksPath = "/api/v1/links";
// Used both to build links and to recognise them in InviterFromLink. Changing it makes links that
// were already shared unreadable.
constexpr const char* InvitePart = "invite";
// Incoming addresses are logged up to this many bytes.

std::string Lower(std::string text)
{
    // Only ASCII letters change, whatever the locale. Taking unsigned char keeps the bytes of
    // UTF-8 text out of the negative range, and they pass through untouched.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

bool IsAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The service key goes into a header and the query: letters and digits only.
bool IsServiceKey(const std::string& key)
{
    return !key.empty() && key.size() <= 128 && std::all_of(key.begin(), key.end(), IsAlnum);
}

// Empty parts are kept, so "a//b" gives "a", "" and "b", and an empty url gives one empty part.
// The result therefore has at least one element, and a trailing slash shows up as an empty last
// part.
std::vector<std::string> SplitAtSlash(const std::string& url)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = url.find('/', start);
        parts.push_back(url.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

// The hosted service's answer, or the local service's when no host is set.
struct LinkReply {
    // Already includes the check for a 2xx status. The status and text are still carried along
    // because DynamicLinkAccepted needs them to recognise a link that exists.
    bool success = false;
    long status = 0;
    std::string text;
};

} // namespace

const char* const FirebaseManager::DeepLinkHostSetting = "deep_link_api_host";
const char* const FirebaseManager::DeepLinkKeySetting = "deep_link_api_key";
const char* const FirebaseManager::InviteLinkBaseSetting = "invite_link_base";

std::optional<std::string> FirebaseManager::InviterFromLink(const std::string& url)
{
    std::vector<std::string> parts = SplitAtSlash(url);
    // "invite/Ab12" splits into "invite" and "Ab12" and passes. "invite/Ab12/" has "Ab12" as its
    // second-to-last part and is refused.
    if (parts.size() < 2 || parts[parts.size() - 2] != InvitePart) {
        return std::nullopt;
    }
    const std::string& uid = parts.back();
    // The id must end the url: a query such as "Ab12?x=1" fails on the question mark. Only ids of
    // 1 to 128 ASCII letters and digits get through to the friend code.
    if (uid.empty() || uid.size() > 128 || !std::all_of(uid.begin(), uid.end(), IsAlnum)) {
        return std::nullopt;
    }
    return uid;
}

// Builds the JSON that both the hosted and the local service receive. The path must be the same
// one that CreateDynamicLink appends to the base address, or the shared link would not match the
// registered one.
engine::JsonValue FirebaseManager::DynamicLinkBody(const std::string& path)
{
    platform::Settings& settings = platform::Settings::Get();
    engine::JsonValue body = engine::JsonValue::object();
    engine::JsonValue android = engine::JsonValue::object();
    engine::JsonValue fingerprints = engine::JsonValue::array();
    fingerprints.push_back(settings.Get("android_cert_fingerprint"));
    android["fingerprints"] = std::move(fingerprints);
    android["package_name"] = settings.Get("android_package_name");
    body["android_app"] = std::move(android);
    engine::JsonValue ios = engine::JsonValue::object();
    ios["bundle_id"] = settings.Get("ios_bundle_id");
    ios["team_id"] = settings.Get("ios_team_id");
    ios["app_store_id"] = settings.Get("ios_app_store_id");
    body["ios_app"] = std::move(ios);
    body["path"] = path;
    body["social_description"] = Localizer::GetLocalizedString("airstrike-share-body");
    body["social_title"] = Localizer::GetLocalizedString("airstrike-share-title");
    body["url"] = settings.Get("invite_fallback_url");
    return body;
}

// A return value of true means only that a request was made. Whether a link exists is told by
// OnCreateDynamicLink, which the local service raises before this returns and the hosted one
// raises later.
bool FirebaseManager::CreateDynamicLink()
{
    platform::Settings& settings = platform::Settings::Get();
    std::string base = settings.RequireHost(InviteLinkBaseSetting, LinkFeature);
    std::string host = settings.Get(DeepLinkHostSetting);
    // An empty host setting selects the local service. A host that is set but comes back empty
    // from RequireHost is a fault below, so a bad address does not quietly fall back to the local
    // service.
    if (!host.empty()) {
        host = settings.RequireHost(DeepLinkHostSetting, LinkFeature);
    }
    bool hosted = settings.Has(DeepLinkHostSetting);
    std::string key = hosted ? settings.Require(DeepLinkKeySetting, LinkFeature) : std::string();
    // A request that cannot be built is no answer of the service: it goes to the error log alone, and
    // the caller learns it from the return value.
    const char* fault = !userRef ? "no player is signed in"
                        : base.empty() || (hosted && host.empty())
                            ? "an address setting is missing or unusable"
                        : hosted && !IsServiceKey(key) ? "the service key is not 1-128 letters and digits"
                                                       : nullptr;
    if (fault != nullptr) {
        engine::Log::Error(std::string("Invite links: the invite request cannot be built: ") + fault);
        return false;
    }
    // The fault check above has ruled out an empty base, which back() relies on.
    if (base.back() != '/') {
        base += '/';
    }
    const std::string path = std::string(InvitePart) + "/" + *userRef;
    const std::string link = base + path;
    const std::string body = DynamicLinkBody(path).dump();

    // The answer may arrive after the manager is gone, so the callback holds a handle and drops
    // the answer when the handle no longer resolves.
    engine::Handle<FirebaseManager> self(this);
    auto finish = [self, link](const LinkReply& reply) {
        FirebaseManager* bridge = self.Get();
        if (!bridge) {
            return;
        }
        bridge->FinishDynamicLink(link, reply.success, reply.status, reply.text);
    };
    if (!hosted) {
        platform::LocalLinkService service(platform::LocalBackend::Current());
        platform::LocalLinkService::Reply reply = service.Create(body);
        finish({reply.status >= 200 && reply.status < 300, reply.status, reply.text});
        return true;
    }
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    platform::HttpRequestData data = platform::HttpRequestData::PostJson(host + LinksPath, body);
    data.query.emplace_back("api_key", key);
    data.headers.Set("accept", "application/json");
    data.headers.Set("api_key", key);
    data.headers.Set("content-type", "application/json");
    // The handle lives in the completion callback, which the client drops once it has run.
    auto request = std::make_shared<platform::HttpRequest>(platform::Http::Get().Send(std::move(data)));
    request->OnDone([request, finish](const platform::HttpResponse& response) {
        // A completed transfer is not enough: a 404 also arrives as a response, so the status must
        // lie in 200 to 299 too.
        bool success = response.kind == platform::HttpResultKind::Success && response.status >= 200 &&
                       response.status < 300;
        finish({success, response.status, response.body});
    });
    return true;
}

// The path depends only on the player's id, so asking twice asks for the same link. A 422 whose
// text mentions "taken", in any letter case, thus counts as accepted, while a 422 with other text
// is a failure.
bool FirebaseManager::DynamicLinkAccepted(bool succeeded, long status, const std::string& text)
{
    return succeeded || (status == 422 && Lower(text).find("taken") != std::string::npos);
}

void FirebaseManager::FinishDynamicLink(const std::string& link, bool succeeded, long status,
                                        const std::string& text)
{
    if (!DynamicLinkAccepted(succeeded, status, text)) {
        OnCreateDynamicLink.Raise(false);
        engine::Log::Info("Dynamic Link Error");
        return;
    }
    engine::Log::Info(succeeded ? "Generated Dynamic Link : " + link
                                : "Dynamic Link Already Exists : " + link);
    OnCreateDynamicLink.Raise(true);
    const std::string title = Localizer::GetLocalizedString("airstrike-share-title");
    const std::string shareBody = Localizer::GetLocalizedString("airstrike-share-body");
    platform::ShareSheet::Get().Open(title, title, shareBody + " " + link);
}

// One invite is held at a time: a newer valid link replaces the waiting one, and a url that is no
// invite leaves it in place.
void FirebaseManager::ReceiveDynamicLink(const std::string& url)
{
    engine::Log::Info("Received Dynamic Link: " + engine::LogQuote(url));
    std::optional<std::string> inviter = InviterFromLink(url);
    if (!inviter) {
        return;
    }
    queuedDynamicLink = DynamicLinkMsgData{*inviter};
}

void FirebaseManager::UpdateDynamicLink()
{
    // Returning here keeps the invite queued for a later call. The flag fcmChecked is set by
    // UpdateUserFCMToken, even when there was nothing to write or the write failed.
    if (!queuedDynamicLink || !firestoreInitialized || !messagingInitialized || !fcmChecked) {
        return;
    }
    LoadingController* loader = LoadingController::instance.Get();
    if (!loader || loader->currSceneName.empty()) {
        return;
    }
    DynamicLinkMsgData invite = std::move(*queuedDynamicLink);
    // Emptied before the friend is added, so each queued invite is handled once even if the call
    // below leads back here.
    queuedDynamicLink.reset();
    AddFirestoreFriend(invite);
    // A player who is in the Game scene is left there; from other scenes the Airstrike scene is
    // loaded.
    if (loader->currSceneName != StringConst::Scenes::Game) {
        loader->StartLoad(StringConst::Scenes::Airstrike, 0.25f, 1.0f, 0.0f);
    }
}

void FirebaseManager::ListenForDynamicLinks()
{
    // The token doubles as the mark of an existing subscription, so a second call neither
    // subscribes again nor reads openUrl again.
    if (!engine::Engine::HasCurrent() || deepLinkToken) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::Handle<FirebaseManager> self(this);
    deepLinkToken = eng.deepLinkActivated.Add([self](const std::string& url) {
        if (FirebaseManager* bridge = self.Get()) {
            bridge->ReceiveDynamicLink(url);
        }
    });
    // A url the engine already holds is passed on directly, through the same path as one reported
    // by the event.
    if (!eng.openUrl.empty()) {
        ReceiveDynamicLink(eng.openUrl);
    }
}

void FirebaseManager::StopListeningForDynamicLinks()
{
    if (deepLinkToken && engine::Engine::HasCurrent()) {
        engine::Engine::Current().deepLinkActivated.Remove(*deepLinkToken);
    }
    // Cleared even when the engine is gone, so that a later ListenForDynamicLinks can subscribe
    // again.
    deepLinkToken.reset();
}
