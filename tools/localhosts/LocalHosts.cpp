// A small web server on this machine that stands in for every host the game's settings name, so the
// online paths run without the outside world: the time server (its "Date" header), the game web API
// (the clock, the top lists and the score posts), the more-apps content (texts, link and app manifests,
// card pictures), the media server (theatre episodes and the promotional clip from local folders) and
// the deep-link service (invite links). It listens on 127.0.0.1 only, on a free port (or --port), prints
// "localhosts: listening on http://127.0.0.1:PORT" and then one line per answered request.
//
// Usage: tz_localhosts [--port N] [--media DIR]... [--settings-out FILE] [--set KEY=VALUE]...
//                      [--log FILE] [--lifetime SECONDS]
//   --media DIR         a folder whose plain files (letters, digits, ".", "-", "_") are served under /media/
//   --settings-out FILE writes a game settings file pointing at this server (mode 0600), with a fresh
//                       score salt and deep-link key that only this run of the server knows
//   --set KEY=VALUE     an extra value for that settings file (backend_store, say)
//   --log FILE          the request lines go to FILE instead of the standard output
//   --lifetime SECONDS  stops by itself after that long (a guard against a forgotten server)
// SIGTERM and SIGINT stop it. Only the fixed routes below answer; everything else is 404.

#include <httplib.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

// Route prefixes of the hosts; each setting names its prefix on this one server.
constexpr const char* ClockPath = "/clock";
constexpr const char* ApiPrefix = "/api";
constexpr const char* ContentPrefix = "/content";
constexpr const char* MediaPrefix = "/media/";
constexpr const char* LinksPrefix = "/links";

// Top list rows a reply carries at most, and the score posts kept per hill.
constexpr std::size_t TopListRows = 10;
constexpr std::size_t MaxScoresPerHill = 1000;
// Media files beyond this size are not served.
constexpr std::uintmax_t MaxMediaBytes = 256u * 1024u * 1024u;
// Bodies the server reads at most (form posts, link requests).
constexpr std::size_t MaxBodyBytes = 64 * 1024;

struct Options {
    int port = 0;
    std::vector<std::filesystem::path> media;
    std::filesystem::path settingsOut;
    std::vector<std::pair<std::string, std::string>> extraSettings;
    std::filesystem::path log;
    double lifetimeSeconds = 0.0;
};

// The other apps of the more-apps panel: a name, its card colours and its card picture's colour.
struct CardApp {
    const char* name;
    const char* textKey;
    const char* bgcolor;
    const char* fgcolor;
    const char* fadecolor;
    std::array<std::uint8_t, 3> picture;
};

constexpr CardApp CardApps[] = {
    {"Pebble Hop", "card-pebble-hop", "40,120,200", "255,255,255", "20,60,100", {60, 150, 230}},
    {"Moss Racer", "card-moss-racer", "60,160,80", "255,255,255", "30,80,40", {90, 200, 110}},
    {"Cloud Baker", "card-cloud-baker", "200,90,60", "255,240,220", "100,45,30", {240, 130, 90}},
};

std::string Now()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M:%S", &utc);
    return text;
}

std::string HttpDate()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

std::string Md5Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string RandomText(std::size_t length)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += letters[pick(device)];
    }
    return text;
}

// A name the media folder may serve: one plain file name, never hidden, never a path.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.size() <= 128 && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == '_';
           });
}

void AppendChunk(std::string& png, const char* type, const std::string& data)
{
    auto be32 = [&png](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    be32(static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    be32(static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A card picture: a rounded block of the app's colour with a lighter disc, as PNG bytes.
std::string CardPicture(const std::array<std::uint8_t, 3>& colour)
{
    constexpr int Size = 256;
    std::string raw;
    raw.reserve(static_cast<std::size_t>(Size) * (Size * 4 + 1));
    for (int y = 0; y < Size; ++y) {
        raw += '\0';
        for (int x = 0; x < Size; ++x) {
            const int dx = x - Size / 2;
            const int dy = y - Size / 2;
            const bool disc = dx * dx + dy * dy < (Size / 4) * (Size / 4);
            for (std::uint8_t channel : colour) {
                const int value = disc ? channel + (255 - channel) / 2 : channel;
                raw += static_cast<char>(value);
            }
            raw += static_cast<char>(0xFF);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    for (std::uint32_t side : {static_cast<std::uint32_t>(Size), static_cast<std::uint32_t>(Size)}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header += static_cast<char>((side >> shift) & 0xFF);
        }
    }
    header += std::string("\x08\x06\x00\x00\x00", 5);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", "");
    return png;
}

class LocalHosts {
public:
    explicit LocalHosts(Options options) : options(std::move(options)) {}

    bool Start()
    {
        if (!options.log.empty()) {
            logFile = std::fopen(options.log.c_str(), "a");
            if (logFile == nullptr) {
                std::fprintf(stderr, "tz_localhosts: cannot write the log %s\n", options.log.c_str());
                return false;
            }
        }
        salt = RandomText(15);
        linkKey = RandomText(24);
        for (int hill = 1; hill <= 2; ++hill) {
            // A few standing rows, so a top list is never empty.
            scores[hill] = {{"ZOE", 4200 / hill}, {"MAX", 2600 / hill}, {"IDA", 900 / hill}};
        }
        for (const CardApp& app : CardApps) {
            pictures[Slug(app.name)] = CardPicture(app.picture);
        }
        Routes();
        server.set_payload_max_length(MaxBodyBytes);
        server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            LogRequest(request, response);
        });
        server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty()) {
                response.set_content("not here\n", "text/plain");
            }
        });
        port = options.port > 0 ? (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1)
                                : server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::fprintf(stderr, "tz_localhosts: cannot listen on 127.0.0.1%s\n",
                         options.port > 0 ? (":" + std::to_string(options.port)).c_str() : "");
            return false;
        }
        if (!options.settingsOut.empty() && !WriteSettings()) {
            return false;
        }
        std::printf("localhosts: listening on %s\n", Base().c_str());
        std::fflush(stdout);
        return true;
    }

    void Serve() { server.listen_after_bind(); }
    void Stop() { server.stop(); }
    bool IsRunning() const { return server.is_running(); }

private:
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    static std::string Slug(const std::string& name)
    {
        std::string slug;
        for (char c : name) {
            slug += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return slug;
    }

    bool WriteSettings()
    {
        Json settings = {
            {"time_server_url", Base() + ClockPath},
            {"game_api_host", Base() + ApiPrefix},
            {"score_salt", salt},
            {"more_apps_content_host", Base() + ContentPrefix},
            {"media_base_url", Base() + MediaPrefix},
            {"plush_video_url", Base() + MediaPrefix + "wobzel-plush-ad.mp4"},
            {"deep_link_api_host", Base() + LinksPrefix},
            {"deep_link_api_key", linkKey},
            // The game adds "invite/" and the player's uid itself.
            {"invite_link_base", Base() + "/"},
        };
        for (const auto& [key, value] : options.extraSettings) {
            settings[key] = value;
        }
        const std::filesystem::path temporary = options.settingsOut.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::trunc);
            if (!out) {
                std::fprintf(stderr, "tz_localhosts: cannot write %s\n", temporary.c_str());
                return false;
            }
            // The salt and the key are this server's secrets: only the owner reads the file.
            ::chmod(temporary.c_str(), 0600);
            out << settings.dump(2) << "\n";
        }
        std::error_code error;
        std::filesystem::rename(temporary, options.settingsOut, error);
        if (error) {
            std::fprintf(stderr, "tz_localhosts: cannot write %s\n", options.settingsOut.c_str());
            return false;
        }
        return true;
    }

    void LogRequest(const httplib::Request& request, const httplib::Response& response)
    {
        std::string line = Now() + " " + request.method + " " + request.path;
        if (request.path.starts_with(std::string(ApiPrefix) + "/leaderboard/") && response.status == 200) {
            line += " name=" + request.get_param_value("name") + " score=" + request.get_param_value("score");
        }
        line += " " + std::to_string(response.status);
        // Paths and fields are the client's text: control bytes never reach the log as they are.
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                c = '?';
            }
        }
        std::lock_guard lock(logMutex);
        FILE* out = logFile != nullptr ? logFile : stdout;
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
    }

    void Routes()
    {
        // The time server: any answer carries the "Date" header the game reads.
        server.Get(ClockPath, [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Date", HttpDate());
            response.set_content("ok\n", "text/plain");
        });

        // The game web API's clock: {"time": Unix seconds}.
        server.Get(std::string(ApiPrefix) + "/time",
                   [](const httplib::Request&, httplib::Response& response) {
                       response.set_content(Json{{"time", static_cast<long long>(std::time(nullptr))}}.dump(),
                                            "application/json");
                   });

        // A hill's top list: the best posts, highest first.
        server.Get(std::string(ApiPrefix) + R"(/scores/([12])/?)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       const int hill = std::stoi(request.matches[1]);
                       Json rows = Json::array();
                       {
                           std::lock_guard lock(scoreMutex);
                           std::vector<std::pair<std::string, long long>> sorted = scores[hill];
                           std::stable_sort(sorted.begin(), sorted.end(),
                                            [](const auto& a, const auto& b) { return a.second > b.second; });
                           for (std::size_t i = 0; i < sorted.size() && i < TopListRows; ++i) {
                               rows.push_back({{"name", sorted[i].first}, {"score", sorted[i].second}});
                           }
                       }
                       response.set_content(rows.dump(), "application/json");
                   });

        // A score post: three initials, the distance and the digest with the shared salt.
        server.Post(std::string(ApiPrefix) + R"(/leaderboard/([12]))", [this](const httplib::Request& request,
                                                                              httplib::Response& response) {
            const int hill = std::stoi(request.matches[1]);
            const std::string name = request.get_param_value("name");
            const std::string score = request.get_param_value("score");
            const std::string hash = request.get_param_value("hash");
            static const std::regex initials("[A-Z]{3}");
            static const std::regex digits("[0-9]{1,9}");
            if (!std::regex_match(name, initials) || !std::regex_match(score, digits)) {
                response.status = 400;
                response.set_content("bad name or score\n", "text/plain");
                return;
            }
            if (hash != Md5Hex(name + score + salt)) {
                response.status = 403;
                response.set_content("bad hash\n", "text/plain");
                return;
            }
            std::lock_guard lock(scoreMutex);
            auto& posts = scores[hill];
            if (posts.size() >= MaxScoresPerHill) {
                posts.erase(std::min_element(posts.begin(), posts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                }));
            }
            posts.emplace_back(name, std::stoll(score));
            response.set_content("ok\n", "text/plain");
        });

        // The more-apps content: the app manifest, the link manifest, the string tables, card pictures.
        server.Get(std::string(ContentPrefix) + "/localization/Manifest.json",
                   [this](const httplib::Request&, httplib::Response& response) {
                       Json apps = Json::array();
                       for (const CardApp& app : CardApps) {
                           const std::string slug = Slug(app.name);
                           apps.push_back({{"name", app.name},
                                           {"image", Base() + ContentPrefix + "/cards/" + slug + ".png"},
                                           {"text", app.textKey},
                                           {"ioslink", "https://apps.example.test/ios/" + slug},
                                           {"androidlink", "https://apps.example.test/android/" + slug},
                                           {"bgcolor", app.bgcolor},
                                           {"fgcolor", app.fgcolor},
                                           {"fadecolor", app.fadecolor}});
                       }
                       // The game itself is listed too, as on the real host; the panel leaves it out.
                       apps.push_back({{"name", "Tumblezot"},
                                       {"image", Base() + ContentPrefix + "/cards/tumblezot.png"},
                                       {"text", "card-tumblezot"},
                                       {"bgcolor", "0,0,0"},
                                       {"fgcolor", "255,255,255"},
                                       {"fadecolor", "0,0,0"}});
                       response.set_content(apps.dump(), "application/json");
                   });
        server.Get(std::string(ContentPrefix) + "/localization/LinkManifest.json",
                   [](const httplib::Request&, httplib::Response& response) {
                       Json links = {{"facebookURL", "https://social.example.test/quarvel"},
                                     {"twitterURL", "https://chirp.example.test/quarvel"},
                                     {"instagramURL", "https://photos.example.test/quarvel"},
                                     {"websiteURL", "https://quarvel.example.test"},
                                     {"allappsURL", "https://quarvel.example.test/apps"},
                                     {"allappsURLios", "https://apps.example.test/ios/quarvel"},
                                     {"allappsURLandroid", "https://apps.example.test/android/quarvel"},
                                     {"subscribeURL", "https://quarvel.example.test/subscribe"}};
                       response.set_content(links.dump(), "application/json");
                   });
        server.Get(std::string(ContentPrefix) +
                       R"(/localization/strings/([A-Za-z]{2,3}(?:[-_][A-Za-z0-9]{2,8})?)_strings\.json)",
                   [](const httplib::Request&, httplib::Response& response) {
                       Json strings = {
                           {"all-apps", "All Our Apps"}, {"subscribe", "Get News"}, {"website", "Our Site"}};
                       for (const CardApp& app : CardApps) {
                           strings[app.textKey] = std::string("Play ") + app.name + "!";
                       }
                       response.set_content(strings.dump(), "application/json");
                   });
        server.Get(std::string(ContentPrefix) + R"(/cards/([a-z0-9-]{1,64})\.png)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       auto it = pictures.find(request.matches[1]);
                       if (it == pictures.end()) {
                           response.status = 404;
                           return;
                       }
                       response.set_content(it->second, "image/png");
                   });

        // Media: plain files of the media folders, by name only.
        server.Get(std::string(MediaPrefix) + R"(([^/]+))", [this](const httplib::Request& request,
                                                                   httplib::Response& response) {
            const std::string name = request.matches[1];
            std::optional<std::string> bytes = IsPlainName(name) ? MediaFile(name) : std::nullopt;
            if (!bytes) {
                response.status = 404;
                return;
            }
            response.set_content(std::move(*bytes),
                                 name.ends_with(".mp4") ? "video/mp4" : "application/octet-stream");
        });

        // The deep-link service: registers a path once (201), then "path taken" (422); the key must match.
        server.Post(std::string(LinksPrefix) + "/api/v1/links", [this](const httplib::Request& request,
                                                                       httplib::Response& response) {
            if (request.get_header_value("api_key") != linkKey ||
                request.get_param_value("api_key") != linkKey) {
                response.status = 401;
                response.set_content(R"({"error":"bad key"})", "application/json");
                return;
            }
            Json body = Json::parse(request.body, nullptr, false);
            if (!body.is_object() || !body.contains("path") || !body["path"].is_string() ||
                body["path"].get<std::string>().empty() || body["path"].get<std::string>().size() > 256) {
                response.status = 400;
                response.set_content(R"({"error":"no path"})", "application/json");
                return;
            }
            std::lock_guard lock(linkMutex);
            if (!links.insert(body["path"].get<std::string>()).second) {
                response.status = 422;
                response.set_content(R"({"error":"path taken"})", "application/json");
                return;
            }
            response.status = 201;
            response.set_content(Json{{"path", body["path"]}}.dump(), "application/json");
        });
    }

    std::optional<std::string> MediaFile(const std::string& name) const
    {
        for (const std::filesystem::path& folder : options.media) {
            const std::filesystem::path file = folder / name;
            std::error_code error;
            // A plain file right in the folder: no link leads out of it.
            const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
            if (error || !std::filesystem::is_regular_file(status)) {
                continue;
            }
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            if (error || size > MaxMediaBytes) {
                continue;
            }
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) {
                continue;
            }
            return bytes;
        }
        return std::nullopt;
    }

    Options options;
    httplib::Server server;
    int port = 0;
    std::string salt;
    std::string linkKey;
    std::mutex scoreMutex;
    std::map<int, std::vector<std::pair<std::string, long long>>> scores;
    std::map<std::string, std::string> pictures;
    std::mutex linkMutex;
    std::set<std::string> links;
    std::mutex logMutex;
    FILE* logFile = nullptr;
};

int Usage()
{
    std::fprintf(stderr, "usage: tz_localhosts [--port N] [--media DIR]... [--settings-out FILE] "
                         "[--set KEY=VALUE]... [--log FILE] [--lifetime SECONDS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (!hasValue) {
            return Usage();
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--port") {
                options.port = std::stoi(value);
                if (options.port < 1 || options.port > 65535) {
                    return Usage();
                }
            } else if (arg == "--media") {
                options.media.emplace_back(value);
            } else if (arg == "--settings-out") {
                options.settingsOut = value;
            } else if (arg == "--set") {
                const std::size_t equals = value.find('=');
                if (equals == std::string::npos || equals == 0) {
                    return Usage();
                }
                options.extraSettings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
            } else if (arg == "--log") {
                options.log = value;
            } else if (arg == "--lifetime") {
                options.lifetimeSeconds = std::stod(value);
            } else {
                return Usage();
            }
        } catch (const std::exception&) {
            return Usage();
        }
    }

    // The stop signals are taken by one waiting thread, so the serving threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LocalHosts hosts(options);
    if (!hosts.Start()) {
        return 1;
    }
    std::atomic<bool> stopped{false};
    std::thread signals([&] {
        const timespec step{0, 100 * 1000 * 1000};
        const auto started = std::chrono::steady_clock::now();
        // A stop asked before the serving loop runs would be lost: the signals wait until it runs.
        while (!stopped && !hosts.IsRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (!stopped) {
            if (sigtimedwait(&stopSignals, nullptr, &step) > 0) {
                break;
            }
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (options.lifetimeSeconds > 0.0 && elapsed >= options.lifetimeSeconds) {
                break;
            }
        }
        hosts.Stop();
    });
    hosts.Serve();
    stopped = true;
    signals.join();
    return 0;
}
