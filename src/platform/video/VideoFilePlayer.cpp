/*
 * Plays a video from an absolute path, the data folder or the media server and shows its pictures
 * as a texture. Open leads, directly or through Download, to OpenFile, which decodes the first
 * picture and sets Prepared; Play and Update then carry playback to Finished. Update moves the
 * clock and, depending on pace, decodes on the calling thread or takes pictures from the worker,
 * whose thread owns the decoder while it runs. Events are queued along the way and raised at the
 * end of Update.
 */
#include "platform/video/VideoFilePlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"
#include "engine/base/FrameTimeReport.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/http/Http.h"

namespace platform {

namespace {

// Seconds of sound the stream may hold ahead of playback.
constexpr int BufferedSoundSeconds = 8;
// The cache folder's subfolder of downloaded videos.
constexpr const char* CacheFolderName = "videos";
// Seconds a download may take.
constexpr double DownloadTimeoutSeconds = 120.0;

// One value serves the whole process. Each player stores its own pace when it is made, so a change
// does not reach players that already exist.
VideoPacing& PacingOfNewPlayers()
{
    static VideoPacing pacing = VideoPacing::GameFrames;
    return pacing;
}

} // namespace

VideoPacing VideoFilePlayer::DefaultPacing()
{
    return PacingOfNewPlayers();
}

void VideoFilePlayer::SetDefaultPacing(VideoPacing pacing)
{
    PacingOfNewPlayers() = pacing;
}

VideoFilePlayer::VideoFilePlayer(engine::AudioMixer* audioMixer, VideoPacing pacing)
    : mixer(audioMixer), pace(pacing)
{
    // The stream needs the same format that OpenFile gives the decoder, since the decoder pushes
    // samples already converted to it. At 48000 Hz the stream is sized for 48000 * 8 = 384000
    // frames.
    const engine::AudioFormat format = mixer != nullptr ? mixer->format() : engine::AudioFormat{};
    sound = std::make_shared<engine::AudioStream>(
        format.channels, static_cast<std::size_t>(format.frequency) * BufferedSoundSeconds);
}

VideoFilePlayer::~VideoFilePlayer()
{
    // The worker's thread uses decoder and pushes into sound, so it has to end before either is
    // let go.
    StopDecoding();
    StopSound();
}

void VideoFilePlayer::SetDisplaySize(int width, int height)
{
    if (width == displayWidth && height == displayHeight) {
        return;
    }
    displayWidth = width;
    displayHeight = height;
    // While the worker runs, the size goes through its atomics, because the decoder is then in use
    // on the other thread. The stored copy is handed on again by OpenFile and Play.
    if (worker.IsRunning()) {
        worker.SetDisplaySize(width, height);
    } else {
        decoder.SetOutputSize(width, height);
    }
}

void VideoFilePlayer::StopDecoding()
{
    // The thread lets go of the decoder before anything else touches it.
    worker.Stop();
}

void VideoFilePlayer::ShowFrame(VideoFrame frame)
{
    ++shownPictures;
    if (picture && picture->width() == frame.width && picture->height() == frame.height) {
        picture->SetPixels(frame.width, frame.height, std::move(frame.rgba));
    } else {
        picture = engine::Texture::FromPixels("Video", frame.width, frame.height, std::move(frame.rgba));
    }
    // An opaque picture shown at its own size is then a plain copy on a software target.
    picture->opaque = frame.opaque;
}

// Returns the last path segment without query or fragment: "clips/intro.mp4?x=1" gives
// "intro.mp4". A name that is empty, longer than 128 characters, starts with a dot or holds other
// characters than those below gives nullopt. DataPath puts each part of a path through the same
// test.
std::optional<std::string> VideoFilePlayer::CacheName(const std::string& address)
{
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return std::nullopt;
    }
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == '_';
    });
    if (!plain) {
        return std::nullopt;
    }
    return name;
}

void VideoFilePlayer::Open(const std::string& address, bool autoPlay)
{
    Close();
    playWhenPrepared = autoPlay;
    // The scheme is matched in lower case only. An address starting with "HTTPS:" falls through to
    // DataPath, where the colon is refused.
    if (address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0) {
        const std::string base = Settings::Get().Get(MediaBaseUrlSetting);
        const std::optional<std::string> name = CacheName(address);
        if (base.empty() || !Settings::IsSecureHost(base) || address.rfind(base, 0) != 0 || !name) {
            engine::Log::Warning("Video: refused an address outside the media server");
            Fail(VideoErrorCode::Refused);
            return;
        }
        Download(address, *name);
        return;
    }
    const std::filesystem::path path(address);
    if (path.is_absolute()) {
        OpenFile(path);
        return;
    }
    const std::optional<std::filesystem::path> inData = DataPath(address);
    if (!inData) {
        engine::Log::Warning("Video: refused a path outside the data folder");
        Fail(VideoErrorCode::Refused);
        return;
    }
    OpenFile(*inData);
}

// Checks a relative path part by part and joins it to the data folder: "a/b.mp4" is read as "a",
// then "b.mp4". Each part must come back from CacheName unchanged, so "..", an empty part and one
// holding '?' are refused.
std::optional<std::filesystem::path> VideoFilePlayer::DataPath(const std::string& relative)
{
    if (relative.empty()) {
        return std::nullopt;
    }
    std::filesystem::path joined;
    std::size_t start = 0;
    // The <= matters: for "a/" start becomes 2, equal to the size, and the empty last part is
    // still seen and refused.
    while (start <= relative.size()) {
        const std::size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, slash - start);
        if (CacheName(part) != part) {
            return std::nullopt;
        }
        joined /= part;
        start = slash + 1;
    }
    const std::optional<std::filesystem::path> data = Storage::Get().DataFolder();
    if (!data) {
        return std::nullopt;
    }
    return *data / joined;
}

void VideoFilePlayer::Download(const std::string& address, const std::string& name)
{
    state = State::Downloading;
    HttpRequestData request = HttpRequestData::Get(address);
    request.maxBodyBytes = VideoDecoder::MaxBytes;
    request.kind = HttpRequestKind::Download;
    request.timeoutSeconds = DownloadTimeoutSeconds;
    // Close raises generation, so an answer that arrives after Close or another Open finds a
    // different number and is ignored.
    const std::uint64_t mine = generation;
    download = Http::Get().Send(std::move(request));
    download.OnDone([this, mine, name](const HttpResponse& response) {
        if (mine != generation) {
            return;
        }
        if (response.kind != HttpResultKind::Success) {
            engine::Log::Warning(
                "Video: download of " + name + " failed" +
                (response.status > 0 ? " with status " + std::to_string(response.status) : ""));
            Fail(response.status == 404 ? VideoErrorCode::NotFound : VideoErrorCode::Network);
            return;
        }
        Storage& storage = Storage::Get();
        const std::optional<std::filesystem::path> cache = storage.CacheFolder();
        if (!cache) {
            Fail(VideoErrorCode::StorageFailed);
            return;
        }
        const std::filesystem::path target = *cache / CacheFolderName / name;
        if (!storage.CreateDirectory(target.parent_path()) || !storage.WriteBytes(target, response.Bytes())) {
            Fail(VideoErrorCode::StorageFailed);
            return;
        }
        OpenFile(target);
    });
}

void VideoFilePlayer::OpenFile(const std::filesystem::path& path)
{
    const engine::AudioFormat format = mixer != nullptr ? mixer->format() : engine::AudioFormat{};
    const VideoErrorCode opened = decoder.Open(path, format);
    if (opened != VideoErrorCode::None) {
        Fail(opened);
        return;
    }
    clock = 0.0;
    length = decoder.duration();
    decoderDone = false;
    // This has to follow decoder.Open, which resets the output size through its own Close.
    decoder.SetOutputSize(displayWidth, displayHeight);
    // The first picture is decoded now, so the view has something to show once prepared.
    bool changed = false;
    const VideoDecoder::Step step = decoder.DecodeUntil(0.0, pixels, changed, nullptr);
    if (step == VideoDecoder::Step::Failed) {
        decoder.Close();
        Fail(VideoErrorCode::Unreadable);
        return;
    }
    if (changed) {
        picture = engine::Texture::FromPixels("Video", decoder.outputWidth(), decoder.outputHeight(),
                                              std::move(pixels));
        picture->opaque = decoder.pictureOpaque();
    }
    state = State::Prepared;
    Queue(VideoEventType::Prepared);
    if (playWhenPrepared) {
        Play();
    }
}

void VideoFilePlayer::Play()
{
    // Only Prepared can start. To play again after Finished, Failed or Closed, Open has to prepare
    // the media anew.
    if (state != State::Prepared) {
        return;
    }
    state = State::Playing;
    sound->Clear();
    if (mixer != nullptr) {
        mixer->AddStream(sound);
    }
    if (pace == VideoPacing::RealTime) {
        // The playhead is set before Start, which does not reset it. Left at 60 s from an earlier
        // video, it would make the thread skip pictures before 59.9 s.
        worker.SetPlayhead(clock);
        worker.Start(decoder, sound, displayWidth, displayHeight);
    }
    Queue(VideoEventType::Started);
}

// Runs when playback finishes and from Close, before the clock is reset. The counters are cleared
// at the end, so closing a finished video logs nothing a second time. Fail does not report; the
// counts of a video that broke off wait for the next Close.
void VideoFilePlayer::ReportPlayback()
{
    // How smoothly a window played: pictures shown against pictures dropped over the time played, and
    // how long the game's frames took meanwhile.
    if (pace == VideoPacing::RealTime && shownPictures > 0) {
        const double longest =
            playbackFrameMs.empty() ? 0.0 : *std::max_element(playbackFrameMs.begin(), playbackFrameMs.end());
        char line[240];
        std::snprintf(line, sizeof(line),
                      "Video: %d pictures shown at %dx%d, %d dropped, in %.1f s; %zu frames, p50 %.1f ms, "
                      "p99 %.1f ms, max %.1f ms",
                      shownPictures, picture ? picture->width() : 0, picture ? picture->height() : 0,
                      DroppedFrames(), clock, playbackFrameMs.size(),
                      engine::FrameTimeReport::Percentile(playbackFrameMs, 50),
                      engine::FrameTimeReport::Percentile(playbackFrameMs, 99), longest);
        engine::Log::Info(line);
    }
    shownPictures = 0;
    playbackFrameMs.clear();
}

void VideoFilePlayer::Close()
{
    ReportPlayback();
    ++generation;
    download = HttpRequest();
    StopDecoding();
    StopSound();
    decoder.Close();
    pendingEvents.clear();
    state = State::Closed;
    clock = 0.0;
    length = 0.0;
    decoderDone = false;
}

void VideoFilePlayer::StopSound()
{
    if (mixer != nullptr && sound) {
        mixer->RemoveStream(sound.get());
    }
    if (sound) {
        sound->Clear();
    }
}

// Stops decoding and sound and queues the error for Update to raise. Unlike Close, it keeps
// generation and the events already queued, so those are raised before the error.
void VideoFilePlayer::Fail(VideoErrorCode code)
{
    StopDecoding();
    StopSound();
    decoder.Close();
    state = State::Failed;
    Queue(VideoEventType::Error, static_cast<int>(code));
}

void VideoFilePlayer::Queue(VideoEventType type, int errorCode)
{
    pendingEvents.push_back({type, errorCode});
}

void VideoFilePlayer::Update(double seconds)
{
    if (state == State::Playing && seconds > 0.0) {
        clock += seconds;
        if (pace == VideoPacing::RealTime) {
            playbackFrameMs.push_back(seconds * 1000.0);
            worker.SetPlayhead(clock);
            if (std::optional<VideoFrame> due = worker.TakeDue(clock)) {
                ShowFrame(std::move(*due));
            }
            const VideoFrameQueue::Source source = worker.source();
            if (source == VideoFrameQueue::Source::Failed) {
                Fail(VideoErrorCode::Unreadable);
            } else if (source == VideoFrameQueue::Source::Ended) {
                decoderDone = true;
            }
        } else if (!decoderDone) {
            bool changed = false;
            // The worker is not started in this mode, so the decoder can be used from here. When
            // the packet budget runs out, the next Update continues where this one stopped.
            const VideoDecoder::Step step = decoder.DecodeUntil(clock, pixels, changed, sound.get());
            if (changed) {
                ShowFrame({clock, decoder.outputWidth(), decoder.outputHeight(), std::move(pixels),
                           decoder.pictureOpaque()});
            }
            if (step == VideoDecoder::Step::Failed) {
                Fail(VideoErrorCode::Unreadable);
            } else if (step == VideoDecoder::Step::End) {
                decoderDone = true;
            }
        }
        // The state is tested again because Fail may just have changed it. If a 10 s video is
        // fully decoded at 9.6 s, playback goes on until the clock reaches 10; an unknown length
        // of 0 ends it as soon as decoding is done.
        if (state == State::Playing && decoderDone && clock >= length) {
            ReportPlayback();
            StopDecoding();
            StopSound();
            decoder.Close();
            state = State::Finished;
            Queue(VideoEventType::FinishedPlaying);
        }
    }
    // Delivered last, so a listener may open, play or close the player.
    // Events of media that a listener closed or replaced meanwhile are dropped.
    std::vector<Pending> due;
    // The swap leaves pendingEvents free for the listeners: what they cause to be queued waits for
    // the next Update, and the list being walked does not change under the loop.
    due.swap(pendingEvents);
    const std::uint64_t current = generation;
    for (const Pending& event : due) {
        if (generation != current) {
            break;
        }
        Raise(event.type, event.errorCode);
    }
}

} // namespace platform
