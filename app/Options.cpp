/*
 * Walks the argument list once, from left to right, and fills an Options whose untouched fields
 * keep their defaults. Each option's branch fetches its value through one shared lambda, which
 * also moves the loop index on, and numeric values then pass through the small parsers at the top.
 * The first bad argument ends the walk, so the caller gets either a complete Options or one error
 * text, which main prints above the usage text.
 */
#include "Options.h"

#include <charconv>
#include <sstream>

#include "platform/Device.h"

namespace {

// Frames a headless run may take: nearly three weeks of play at 60 frames a second.
constexpr long long MaxFrames = 100000000;

// Succeeds only when the number uses up the whole text: "12x" stops at the x and is refused. Empty
// text, a leading space or plus sign, and a number too large for long long fail too, while a minus
// sign is accepted, so callers check the range themselves.
bool ParseInt(const std::string& text, long long& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// A whole number from `lo` to `hi`; out-of-range numbers are refused, never cut to fit.
bool ParseIntIn(const std::string& text, long long lo, long long hi, long long& out)
{
    return ParseInt(text, out) && out >= lo && out <= hi;
}

// Demands exactly `count` numbers, each within `lo` to `hi`. After a failure `out` may still hold
// the parts read so far, so use it only on success.
bool ParseIntList(const std::string& text, char separator, size_t count, long long lo, long long hi,
                  std::vector<int>& out)
{
    out.clear();
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        long long v = 0;
        // An empty part, as in "1,,2", fails here because ParseInt refuses empty text. The size
        // test stops at the first surplus part.
        if (!ParseIntIn(part, lo, hi, v) || out.size() >= count) {
            return false;
        }
        out.push_back(static_cast<int>(v));
    }
    // getline gives no empty last part after a closing separator: "1280x720x" yields just 1280 and
    // 720, so the count alone would pass it. The look at the last character refuses it, and the
    // empty test keeps back() off an empty string.
    return out.size() == count && (text.empty() || text.back() != separator);
}

} // namespace

// The defaults quoted here are plain text, so a changed default in Options needs the same change
// here.
std::string UsageText()
{
    return "Usage: tumblezot [options]\n"
           "  --headless              run without a window at fixed 1/60 s frames\n"
           "  --frames N              headless: run N frames, print a summary and exit\n"
           "  --seed S                seed of the random source (headless: 1; window: from the OS)\n"
           "  --script FILE           scripted input: a JSON list of touches, tilts and keys, by frame or "
           "after\n"
           "                          steps that wait for a scene, an object or a log line\n"
           "  --screenshot DIR        write PNG screenshots (software renderer) into DIR\n"
           "  --screenshot-every K    screenshot every K frames (default 60)\n"
           "  --data-dir DIR          folder for saved data (default: the user's data folder)\n"
           "  --settings FILE         deployment settings (default: the user's config folder)\n"
           "  --language CODE         device language, e.g. en-US\n"
           "  --memory-mb N           device memory in MB\n"
           "  --screen WxH            screen size in pixels (default 1280x720)\n"
           "  --safe-area L,B,R,T     safe-area insets in pixels\n"
           "  --timezone ZONE         device time zone, e.g. America/Boise\n"
           "  --open-url URL          the address that opened the app\n"
           "  --ads MODE              how rewarded videos end: reward (default), skip, fail or none\n"
           "  --scene NAME            start in scene NAME (after the splash) instead of the title\n"
           "  --help                  this text\n";
}

// Pass `error` in empty: the branches take any text already in it as the reason for the failure.
// When an option is repeated the later value wins, though deviceFlags keeps both pairs, in order.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Copies the pair before the branch below checks the value; a refused value discards the
        // whole Options, this copy included. A flag in last place has no value to copy, and its
        // branch reports that.
        if ((a == "--memory-mb" || a == "--screen" || a == "--safe-area" || a == "--language" ||
             a == "--timezone" || a == "--data-dir") &&
            i + 1 < args.size()) {
            o.deviceFlags.emplace_back(a, args[i + 1]);
        }
        // Stepping `i` here makes the loop skip the value, while `a` still refers to the option's
        // name. The next argument is taken whatever it looks like: "--script --headless" sets the
        // script to "--headless".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                error = "missing value for " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        const long long maxSide = platform::DeviceOverrides::MaxScreenSide;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on still gives an error instead
            // of the help.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseIntIn(v, 0, MaxFrames, n)) {
                // A text already present is the lambda's "missing value", which is kept as the
                // more exact message.
                error = error.empty() ? "--frames takes a whole number from 0 to " + std::to_string(MaxFrames)
                                      : error;
                return std::nullopt;
            }
            // The cast cannot overflow, since MaxFrames is below the int limit of 2147483647.
            // Negative counts are refused, so -1 still means that no count was given.
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, n) || n < 0) {
                error = error.empty() ? "--seed takes a whole number" : error;
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
            // Lets main tell an explicit "--seed 1" from the default of 1 in a window run.
            o.seedGiven = true;
        } else if (a == "--screenshot-every") {
            if (!value(v) || !ParseIntIn(v, 1, MaxFrames, n)) {
                error = error.empty()
                            ? "--screenshot-every takes a whole number from 1 to " + std::to_string(MaxFrames)
                            : error;
                return std::nullopt;
            }
            o.screenshotEvery = static_cast<int>(n);
        } else if (a == "--memory-mb") {
            if (!value(v) || !ParseIntIn(v, 1, platform::DeviceOverrides::MaxMemoryMb, n)) {
                error = error.empty() ? "--memory-mb takes a whole number from 1 to " +
                                            std::to_string(platform::DeviceOverrides::MaxMemoryMb)
                                      : error;
                return std::nullopt;
            }
            o.memoryMb = static_cast<int>(n);
        } else if (a == "--screen") {
            std::vector<int> wh;
            if (!value(v) || !ParseIntList(v, 'x', 2, 1, maxSide, wh)) {
                error = error.empty() ? "--screen takes WxH from 1x1 to " + std::to_string(maxSide) + "x" +
                                            std::to_string(maxSide) + ", e.g. 1280x720"
                                      : error;
                return std::nullopt;
            }
            o.screenWidth = wh[0];
            o.screenHeight = wh[1];
            o.screenGiven = true;
        } else if (a == "--safe-area") {
            std::vector<int> insets;
            if (!value(v) || !ParseIntList(v, ',', 4, 0, maxSide, insets)) {
                error = error.empty()
                            ? "--safe-area takes L,B,R,T in pixels, each at most " + std::to_string(maxSide)
                            : error;
                return std::nullopt;
            }
            o.safeArea = insets;
        } else if (a == "--script") {
            if (!value(o.script)) {
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotDir)) {
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) {
                return std::nullopt;
            }
        } else if (a == "--language") {
            if (!value(o.language)) {
                return std::nullopt;
            }
        } else if (a == "--timezone") {
            if (!value(o.timezone)) {
                return std::nullopt;
            }
        } else if (a == "--ads") {
            std::optional<platform::LocalAdMediation::Mode> mode;
            // The mode is parsed only once a value was fetched, and an unknown word leaves `mode`
            // empty, so the dereference below always has a mode.
            if (!value(v) || !(mode = platform::LocalAdMediation::ParseMode(v))) {
                error = error.empty() ? "--ads takes reward, skip, fail or none" : error;
                return std::nullopt;
            }
            o.adsMode = *mode;
        } else if (a == "--open-url") {
            if (!value(o.openUrl)) {
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) {
                return std::nullopt;
            }
            // An empty name is no scene: it must not fall back to the title as if the option were absent.
            if (o.scene.empty()) {
                error = "--scene takes the name of a scene";
                return std::nullopt;
            }
        } else {
            // Bare words and joined forms such as "--frames=10" end here too, as names are
            // compared whole.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}
