// tz_soundsynth: writes the game's placeholder sound clips as 16-bit mono PCM WAV files from small
// JSON recipes (tones, sweeps, noise bursts, envelopes, note-list music loops).
//
//   tz_soundsynth --out <Sounds dir> [--stamp <file>] recipe.json...
//
// A recipe file holds {"folder": "SFX", "sampleRate": 44100, "clips": [ ... ]}; each clip is
//   {"name": "ui_button-tap", "duration": 0.08, "volume": 0.8, "layers": [ layer... ]}
// or a music loop
//   {"name": "music_main-title", "folder": "Music", "tempo": 120,
//    "tracks": [{"wave": "square", "volume": 0.3, "notes": "C4:1 E4:1 G4:2 R:1"}]}.
// A layer is {"type": "tone"|"noise", "wave": "sine"|"square"|"triangle"|"saw", "frequency": 440,
// "endFrequency": 220, "start": 0, "length": 0.1, "volume": 1, "attack": 0.005, "release": 0.02,
// "decay": 0.05, "smooth": 0.5, "seed": 7}. Clips go to <out>/<folder>/<name>.wav.
// "ceiling" (in a file for all its clips, or in one clip) is the loudest sample a clip may reach, 1 unless
// given: a clip whose layers add up past it is turned down as a whole to land on it, never clipped.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A recipe mistake, reported with the file and clip it came from.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Clip names and voice-over set names become path parts under the output directory, so a name has
// to stay a single component. Slashes and backslashes are not in the allowed set, and refusing a
// leading dot rules out "..": "ui_button-tap" passes, "../x" and "a/b" do not.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name.front() == '.' || name.size() > 100) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// "Music", "SFX" or "VoiceOver/<set>".
bool IsKnownFolder(const std::string& folder)
{
    if (folder == "Music" || folder == "SFX") {
        return true;
    }
    const std::string prefix = "VoiceOver/";
    // rfind with position 0 tests for a match at the very start. The rest must be one plain name,
    // so "VoiceOver/" (empty rest) and "VoiceOver/a/b" are both refused.
    return folder.rfind(prefix, 0) == 0 && IsPlainName(folder.substr(prefix.size()));
}

// A missing key gives the fallback, but a key that is present with another type, null included, is
// an error, so a mistyped value is not silently replaced by the default.
double Number(const json& object, const char* key, double fallback)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw RecipeError(std::string("\"") + key + "\" must be a number");
    }
    return it->get<double>();
}

// Same rule as Number: the fallback stands in for a missing key, not for a value of the wrong
// type.
std::string Text(const json& object, const char* key, const std::string& fallback)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        throw RecipeError(std::string("\"") + key + "\" must be a string");
    }
    return it->get<std::string>();
}

// One period of a waveform at phase in [0, 1).
double Wave(const std::string& wave, double phase)
{
    if (wave == "sine") {
        return std::sin(2.0 * std::numbers::pi * phase);
    }
    if (wave == "square") {
        return phase < 0.5 ? 1.0 : -1.0;
    }
    if (wave == "triangle") {
        // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back: phase 0.25 and phase 0.75
        // both give 0.
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    if (wave == "saw") {
        return 2.0 * phase - 1.0;
    }
    throw RecipeError("unknown wave \"" + wave + "\"");
}

// Gain of a linear attack, an exponential decay and a linear release over a span of `length` s.
double Envelope(double t, double length, double attack, double release, double decay)
{
    // The three stages multiply, so they may overlap in a short span. With length 0.1 and release
    // 0.02 the fade begins at 0.08 and the gain is 0.5 at 0.09. A stage whose time is 0 or less is
    // skipped, which also avoids dividing by zero.
    double gain = 1.0;
    if (attack > 0.0 && t < attack) {
        gain *= t / attack;
    }
    if (release > 0.0 && t > length - release) {
        gain *= std::max(0.0, (length - t) / release);
    }
    if (decay > 0.0) {
        // `decay` is a time constant, not an end time: at t = decay the gain has dropped to about
        // 0.37.
        gain *= std::exp(-t / decay);
    }
    return gain;
}

// Adds one layer into `out` (sample rate `rate`).
void RenderLayer(const json& layer, std::vector<double>& out, int rate, double clipLength)
{
    const std::string type = Text(layer, "type", "tone");
    // A negative start is moved to 0, because the sample index computed from it below is unsigned.
    const double start = std::max(0.0, Number(layer, "start", 0.0));
    // Without a length the layer runs to the end of the clip. If it starts beyond that end the
    // length is negative, and `count` below becomes 0, so nothing is drawn.
    const double length = Number(layer, "length", clipLength - start);
    const double volume = Number(layer, "volume", 1.0);
    const double attack = Number(layer, "attack", 0.002);
    const double release = Number(layer, "release", 0.01);
    const double decay = Number(layer, "decay", 0.0);
    const auto first = static_cast<size_t>(std::llround(start * rate));
    const auto count = static_cast<size_t>(std::max(0.0, std::round(length * rate)));

    if (type == "tone") {
        const std::string wave = Text(layer, "wave", "sine");
        const double from = Number(layer, "frequency", 440.0);
        const double to = Number(layer, "endFrequency", from);
        // The sweep divides by `from` and raises the ratio to a power, so both ends have to be
        // above zero.
        if (from <= 0.0 || to <= 0.0) {
            throw RecipeError("frequencies must be positive");
        }
        double phase = 0.0;
        // The second condition cuts off a layer that runs past the clip; the buffer never grows.
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double progress = length > 0.0 ? t / length : 0.0;
            // The pitch glides by equal ratios, not equal steps in Hz: from 440 to 220 the halfway
            // point is about 311 Hz, not 330. With equal ends the ratio is 1 and the pitch holds.
            const double frequency = from * std::pow(to / from, progress);
            // Layers are summed without a limit here, so the total may exceed 1 until
            // FitUnderCeiling scales the finished clip.
            out[first + i] += volume * Envelope(t, length, attack, release, decay) * Wave(wave, phase);
            // Phase is accumulated sample by sample, so the wave stays continuous while the
            // frequency changes. The fmod keeps it in the [0, 1) range that Wave expects.
            phase = std::fmod(phase + frequency / rate, 1.0);
        }
    } else if (type == "noise") {
        // Capped below 1 because at 1 the filter would take in no new noise and the layer would
        // stay silent.
        const double smooth = std::clamp(Number(layer, "smooth", 0.0), 0.0, 0.99);
        // The same seed gives the same noise on each run. The added 1 keeps seed 0 from starting
        // the xorshift at zero, a state it could never leave.
        auto state = static_cast<uint32_t>(Number(layer, "seed", 1.0)) * 2654435761u + 1u;
        double filtered = 0.0;
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the 32-bit state onto the range from -1 to just under 1.
            const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
            // A one-pole low-pass: each output mixes the previous one with new noise. A `smooth`
            // of 0 passes the noise unchanged, and higher values make it duller and quieter.
            filtered = smooth * filtered + (1.0 - smooth) * white;
            const double t = static_cast<double>(i) / rate;
            out[first + i] += volume * Envelope(t, length, attack, release, decay) * filtered;
        }
    } else {
        throw RecipeError("unknown layer type \"" + type + "\"");
    }
}

// Frequency of a note such as "C4", "F#3", "Bb5"; A4 = 440 Hz.
double NoteFrequency(const std::string& note)
{
    // Semitones above C, since octave numbers change at C and not at A.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        throw RecipeError("bad note \"" + note + "\"");
    }
    int semitone = semitones[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // At least one digit must follow the letter and accidental, so "C#" is refused, and so is a
    // negative octave such as "C-1".
    if (at >= note.size() || !std::all_of(note.begin() + static_cast<long>(at), note.end(),
                                          [](char c) { return c >= '0' && c <= '9'; })) {
        throw RecipeError("bad note \"" + note + "\"");
    }
    const int octave = std::stoi(note.substr(at));
    // MIDI numbering, where C4 is 60 and A4 is 69. "Bb5" gives 12 * 6 + 10 = 82, 13 semitones
    // above A4, or about 932 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
    double frequency = 0.0; // 0 for a rest
    double beats = 1.0;
};

// Splits the text at whitespace into "pitch:beats" tokens. MakeClip calls this to measure the
// tracks and RenderMusic calls it again to play them, so both see the same notes.
std::vector<Note> ParseNotes(const std::string& text)
{
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const size_t colon = token.find(':');
        // Without a colon this takes the whole token, and the note keeps its default of one beat.
        const std::string pitch = token.substr(0, colon);
        Note note;
        if (colon != std::string::npos) {
            try {
                note.beats = std::stod(token.substr(colon + 1));
            } catch (const std::exception&) {
                throw RecipeError("bad note length in \"" + token + "\"");
            }
        }
        // Written as a negation so that NaN, which stod accepts, fails too. A zero length must not
        // get through: RenderMusic would never advance past a track made of such notes.
        if (!(note.beats > 0.0)) {
            throw RecipeError("note lengths must be positive: \"" + token + "\"");
        }
        note.frequency = pitch == "R" ? 0.0 : NoteFrequency(pitch);
        notes.push_back(note);
    }
    return notes;
}

// Rests count as well, so a trailing "R:1" lengthens the loop.
double TrackBeats(const std::vector<Note>& notes)
{
    double beats = 0.0;
    for (const Note& note : notes) {
        beats += note.beats;
    }
    return beats;
}

// Music: every track plays its notes in turn, repeating until the longest track ends, so the clip
// loops cleanly.
void RenderMusic(const json& clip, std::vector<double>& out, int rate, double length, double beatSeconds)
{
    for (const json& track : clip.at("tracks")) {
        const std::vector<Note> notes = ParseNotes(Text(track, "notes", ""));
        // An empty track would otherwise make the modulo below divide by zero.
        if (notes.empty()) {
            continue;
        }
        double time = 0.0;
        // Cycles through the notes until the clip is full: beside an 8-beat track, a 3-beat track
        // starts at beats 0, 3 and 6 and is cut at 8. The small tolerance absorbs rounding in the
        // summed times, which could otherwise start one more sliver of a note at the very end.
        for (size_t i = 0; time < length - 1e-9; i = (i + 1) % notes.size()) {
            const double seconds = notes[i].beats * beatSeconds;
            if (notes[i].frequency > 0.0) {
                // Each note is rendered as an ordinary tone layer. Its length is trimmed to the
                // time left, so the release still reaches silence at the clip's end.
                json layer = {{"type", "tone"},
                              {"wave", Text(track, "wave", "square")},
                              {"frequency", notes[i].frequency},
                              {"start", time},
                              {"length", std::min(seconds, length - time)},
                              {"volume", Number(track, "volume", 0.3)},
                              {"attack", Number(track, "attack", 0.005)},
                              {"release", Number(track, "release", 0.03)},
                              {"decay", Number(track, "decay", 0.0)}};
                RenderLayer(layer, out, rate, length);
            }
            // Outside the `if`, so a rest also takes up its time.
            time += seconds;
        }
    }
}

// Writes the lowest byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44) in
// 4 bytes becomes 44 AC 00 00.
void WriteLittle(std::ofstream& file, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        file.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void WriteWav(const std::string& path, const std::vector<double>& samples, int rate)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw RecipeError("cannot write " + path);
    }
    // Two bytes per sample. The limits on length and rate keep this far inside 32 bits: 600 s at
    // 96000 Hz is 115,200,000 bytes.
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk and
    // 8 for the data chunk's header make 36.
    WriteLittle(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    WriteLittle(file, 16, 4);                              // fmt chunk size
    WriteLittle(file, 1, 2);                               // PCM
    WriteLittle(file, 1, 2);                               // mono
    WriteLittle(file, static_cast<uint32_t>(rate), 4);     // frames per second
    WriteLittle(file, static_cast<uint32_t>(rate * 2), 4); // bytes per second
    WriteLittle(file, 2, 2);                               // bytes per frame
    WriteLittle(file, 16, 2);                              // bits per sample
    file.write("data", 4);
    WriteLittle(file, dataBytes, 4);
    for (const double sample : samples) {
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
        WriteLittle(file, static_cast<uint16_t>(value), 2);
    }
    // Stream errors stick, so this one check covers the writes above.
    if (!file) {
        throw RecipeError("cannot write " + path);
    }
}

// Turns the whole clip down so that its loudest sample is `ceiling`; quieter clips stay as they are.
void FitUnderCeiling(std::vector<double>& samples, double ceiling)
{
    double peak = 0.0;
    for (const double sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    // A peak of 1.6 under a ceiling of 0.8 gives a gain of 0.5 for the whole clip, which keeps its
    // shape. As the ceiling is above 0, a silent clip never reaches the division.
    if (peak > ceiling) {
        const double gain = ceiling / peak;
        for (double& sample : samples) {
            sample *= gain;
        }
    }
}

void MakeClip(const json& clip, const std::string& defaultFolder, int rate, double defaultCeiling,
              const std::string& outDir, std::set<std::string>& names)
{
    const std::string name = Text(clip, "name", "");
    if (!IsPlainName(name)) {
        throw RecipeError("clip name \"" + name + "\" is not a plain file name");
    }
    // The set is shared by all recipes of a run, so a name may occur once overall, even across
    // different folders.
    if (!names.insert(name).second) {
        throw RecipeError("clip \"" + name + "\" is defined twice");
    }
    const std::string folder = Text(clip, "folder", defaultFolder);
    if (!IsKnownFolder(folder)) {
        throw RecipeError("clip \"" + name + "\": folder \"" + folder +
                          "\" is not Music, SFX or VoiceOver/<set>");
    }
    // Errors from the shared helpers do not know which clip they belong to; the handlers below add
    // its name.
    try {
        double length = 0.0;
        double beatSeconds = 0.0;
        if (clip.contains("tracks")) {
            // At tempo 120 a beat lasts 0.5 s, so "C4:1 E4:1 G4:2 R:1", 5 beats, makes a loop of
            // 2.5 s. The tracks are measured first because the buffer needs its full size before
            // rendering.
            beatSeconds = 60.0 / Number(clip, "tempo", 120.0);
            for (const json& track : clip.at("tracks")) {
                length = std::max(length, TrackBeats(ParseNotes(Text(track, "notes", ""))) * beatSeconds);
            }
        } else {
            length = Number(clip, "duration", 0.0);
        }
        // Also stops NaN, and the infinite length that a tempo of 0 gives. The upper limit bounds
        // the buffer allocated next.
        if (!(length > 0.0) || length > 600.0) {
            throw RecipeError("length must be between 0 and 600 seconds");
        }
        std::vector<double> samples(static_cast<size_t>(std::llround(length * rate)), 0.0);
        if (clip.contains("tracks")) {
            RenderMusic(clip, samples, rate, length, beatSeconds);
        } else {
            for (const json& layer : clip.value("layers", json::array())) {
                RenderLayer(layer, samples, rate, length);
            }
        }
        // Applied before the ceiling, which therefore judges the final loudness: a peak of 1.5 at
        // volume 0.5 is 0.75 and passes a ceiling of 1 untouched.
        const double volume = Number(clip, "volume", 1.0);
        for (double& sample : samples) {
            sample *= volume;
        }
        const double ceiling = Number(clip, "ceiling", defaultCeiling);
        if (!(ceiling > 0.0) || ceiling > 1.0) {
            throw RecipeError("ceiling must be above 0 and at most 1");
        }
        FitUnderCeiling(samples, ceiling);
        const std::string dir = outDir + "/" + folder;
        std::error_code error;
        // The error_code form does not throw for file system errors, so a failure can be reported
        // as a RecipeError with the path. A directory that already exists is not an error.
        std::filesystem::create_directories(dir, error);
        if (error) {
            throw RecipeError("cannot create " + dir + ": " + error.message());
        }
        WriteWav(dir + "/" + name + ".wav", samples, rate);
    } catch (const RecipeError& error) {
        throw RecipeError("clip \"" + name + "\": " + error.what());
    } catch (const json::exception& error) {
        throw RecipeError("clip \"" + name + "\": " + error.what());
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir;
    std::string stamp;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--stamp" && i + 1 < argc) {
            stamp = argv[++i];
        } else {
            recipes.push_back(arg);
        }
    }
    if (outDir.empty()) {
        std::cerr << "usage: tz_soundsynth --out <dir> [--stamp <file>] recipe.json...\n";
        return 2;
    }

    std::set<std::string> names;
    // Recipes run in the order given and the first failure ends the run with status 1. Clips
    // written before it stay on disk.
    for (const std::string& recipe : recipes) {
        try {
            std::ifstream file(recipe);
            if (!file) {
                throw RecipeError("cannot read the file");
            }
            const json document = json::parse(file);
            const std::string folder = Text(document, "folder", "SFX");
            const int rate = static_cast<int>(Number(document, "sampleRate", 44100.0));
            if (rate < 8000 || rate > 96000) {
                throw RecipeError("sampleRate must be 8000 to 96000");
            }
            const double ceiling = Number(document, "ceiling", 1.0);
            for (const json& clip : document.at("clips")) {
                MakeClip(clip, folder, rate, ceiling, outDir, names);
            }
        } catch (const std::exception& error) {
            std::cerr << "tz_soundsynth: " << recipe << ": " << error.what() << "\n";
            return 1;
        }
    }
    // Reached after every recipe has succeeded, so a failed run does not touch the stamp.
    if (!stamp.empty()) {
        std::ofstream(stamp) << names.size() << " clips\n";
    }
    std::cout << "tz_soundsynth: wrote " << names.size() << " clips to " << outDir << "\n";
    return 0;
}
