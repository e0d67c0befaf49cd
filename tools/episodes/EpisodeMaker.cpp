// Writes the placeholder theatre episodes and the store's promotional clip: a few seconds of moving
// colour bands over a tinted background with a steady tone, encoded as MP4 (MPEG-4 part 2 video, AAC
// sound) with FFmpeg's own encoders. Usage: tz_episodemaker [--out DIR] [--videos DIR]
// (--out: the episodes; --videos: the promotional clips, which the game downloads and never ships).
// Each clip is fixed by its recipe below, so every build writes the same pictures and sound.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Which folder a clip goes to.
enum class Group {
    // Goes to the --out folder; the other group goes to --videos, and main skips a group whose
    // folder was not given.
    Episode,
    Promotion
};

// One clip to make. The file name is used as it stands for the result and with ".part.mp4" added
// while encoding; the colour parts run from 0 to 255.
struct Recipe {
    Group group;
    const char* file;
    int seconds;
    int red, green, blue;
    double toneHz;
};

// main goes through this table in order and stops at the first clip that fails, so a new clip
// needs only a new row.
constexpr Recipe Recipes[] = {
    {Group::Episode, "episode1.mp4", 3, 40, 120, 200, 440.0},
    {Group::Episode, "episode2.mp4", 4, 200, 80, 60, 660.0},
    // The plush toy's promotional clip of the store.
    {Group::Promotion, "wobzel-plush-ad.mp4", 4, 230, 120, 200, 523.25},
};

// Both sides must stay even: 4:2:0 stores colour at half size, here 160 x 90.
constexpr int Width = 320;
constexpr int Height = 180;
constexpr int Fps = 30;
constexpr int SampleRate = 44100;

// FFmpeg reports errors as negative numbers, so zero and positive results pass. The bool lets
// calls be chained with &&, where the first failure skips the rest.
bool Check(int result, const char* what)
{
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        std::fprintf(stderr, "tz_episodemaker: %s: %s\n", what, text);
        return false;
    }
    return true;
}

// Sends one frame (or the flush, with null) and writes every packet that comes out.
bool Drain(AVCodecContext* codec, AVFrame* frame, AVFormatContext* format, AVStream* stream)
{
    // Each call empties the encoder below, so it has room for the next frame and sending does not
    // run into EAGAIN.
    if (!Check(avcodec_send_frame(codec, frame), "encode")) {
        return false;
    }
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    while (true) {
        const int got = avcodec_receive_packet(codec, packet);
        // Both are normal ends: EAGAIN means the encoder wants another frame first, EOF that a
        // flush has handed out everything.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
            break;
        }
        if (!Check(got, "receive packet")) {
            ok = false;
            break;
        }
        // The encoder counts in its own time base, but the muxer may have picked another for the
        // stream. With 1/30 and a stream at 1/15360, pts 30 becomes 15360, still one second.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the loop can
        // reuse it without an unref.
        if (!Check(av_interleaved_write_frame(format, packet), "write packet")) {
            ok = false;
            break;
        }
    }
    av_packet_free(&packet);
    return ok;
}

// Expects a writable YUV420P frame of Width x Height. The band's centre moves 320 / 30 pixels a
// picture: index 15 gives 160, index 29 gives 309 and index 30 is back at 0.
void PaintPicture(AVFrame* frame, const Recipe& recipe, int index)
{
    // YUV 4:2:0 from the recipe's colour; a bright band slides across once a second.
    const int bandX = (index * Width / Fps) % Width;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // 47 pixels wide, centre included. It is cut off at the picture's edges and does not
            // wrap round.
            const bool band = std::abs(x - bandX) < 24;
            const int r = band ? 255 : recipe.red;
            // The background's green grows downwards, from +0 in the top row to +39 in the bottom
            // one.
            const int g = band ? 240 : recipe.green + (y * 40) / Height;
            const int b = band ? 120 : recipe.blue;
            // Rows are linesize bytes apart, which can exceed Width because of padding.
            // Limited-range luma: black gives 16, white 235, and the band's 255, 240, 120 gives
            // 214.
            frame->data[0][y * frame->linesize[0] + x] =
                static_cast<uint8_t>(std::clamp((66 * r + 129 * g + 25 * b + 128) / 256 + 16, 0, 255));
            // One colour sample serves each 2 x 2 block and comes from its top left pixel, without
            // averaging.
            if (y % 2 == 0 && x % 2 == 0) {
                frame->data[1][(y / 2) * frame->linesize[1] + x / 2] =
                    static_cast<uint8_t>(std::clamp((-38 * r - 74 * g + 112 * b + 128) / 256 + 128, 0, 255));
                frame->data[2][(y / 2) * frame->linesize[2] + x / 2] =
                    static_cast<uint8_t>(std::clamp((112 * r - 94 * g - 18 * b + 128) / 256 + 128, 0, 255));
            }
        }
    }
}

bool Write(const std::filesystem::path& path, const Recipe& recipe)
{
    AVFormatContext* format = nullptr;
    if (!Check(avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()), "output")) {
        return false;
    }
    bool ok = true;
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (videoCodec == nullptr || audioCodec == nullptr) {
        std::fprintf(stderr, "tz_episodemaker: the MPEG-4 or AAC encoder is missing\n");
        avformat_free_context(format);
        return false;
    }
    AVStream* videoStream = avformat_new_stream(format, nullptr);
    AVStream* audioStream = avformat_new_stream(format, nullptr);
    AVCodecContext* video = avcodec_alloc_context3(videoCodec);
    AVCodecContext* audio = avcodec_alloc_context3(audioCodec);
    video->width = Width;
    video->height = Height;
    // With this time base a video pts is simply the picture's number; the audio one below makes it
    // the sample's number.
    video->time_base = AVRational{1, Fps};
    video->framerate = AVRational{Fps, 1};
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->gop_size = Fps;
    video->bit_rate = 400000;
    // FFmpeg's AAC encoder takes planar floats; with one channel, all samples lie in data[0].
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = SampleRate;
    av_channel_layout_default(&audio->ch_layout, 1);
    audio->bit_rate = 64000;
    audio->time_base = AVRational{1, SampleRate};
    // MP4 keeps the codec setup in its header, not in the packets. The flag has to be set before
    // the encoders are opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) {
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // Opening comes first because it fills in the setup data that the stream parameters copy, and
    // the audio frame_size used below.
    ok = Check(avcodec_open2(video, videoCodec, nullptr), "open video encoder") &&
         Check(avcodec_open2(audio, audioCodec, nullptr), "open audio encoder") &&
         Check(avcodec_parameters_from_context(videoStream->codecpar, video), "video parameters") &&
         Check(avcodec_parameters_from_context(audioStream->codecpar, audio), "audio parameters");
    // Only a wish: writing the header may replace it, which is why Drain reads the stream's value
    // for each packet.
    videoStream->time_base = video->time_base;
    audioStream->time_base = audio->time_base;
    if (ok) {
        ok = Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "open file") &&
             Check(avformat_write_header(format, nullptr), "header");
    }

    AVFrame* picture = av_frame_alloc();
    AVFrame* sound = av_frame_alloc();
    if (ok) {
        picture->format = video->pix_fmt;
        picture->width = Width;
        picture->height = Height;
        sound->format = audio->sample_fmt;
        sound->nb_samples = audio->frame_size;
        sound->sample_rate = SampleRate;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        ok = Check(av_frame_get_buffer(picture, 0), "picture buffer") &&
             Check(av_frame_get_buffer(sound, 0), "sound buffer");
    }
    // Three seconds make 90 pictures and 132300 samples. With 1024 samples a frame, that is 129
    // full sound frames and a last one of 204.
    const int pictures = recipe.seconds * Fps;
    const long long samples = static_cast<long long>(recipe.seconds) * SampleRate;
    int nextPicture = 0;
    long long nextSample = 0;
    while (ok && (nextPicture < pictures || nextSample < samples)) {
        // Whichever stream is behind in time goes next, so the file interleaves well.
        const bool pictureNext =
            nextPicture < pictures &&
            (nextSample >= samples || nextPicture * static_cast<long long>(SampleRate) <= nextSample * Fps);
        // The times are compared cross-multiplied, in whole numbers. Picture 0 goes first; picture
        // 1 (44100) then waits for two sound frames of 1024, as 1024 * 30 is 30720 and 2048 * 30
        // is 61440.
        if (pictureNext) {
            // The encoder may still hold the last picture's buffer; this gives the frame a copy of
            // its own in that case, so painting does not alter a picture already sent.
            ok = Check(av_frame_make_writable(picture), "writable picture");
            PaintPicture(picture, recipe, nextPicture);
            picture->pts = nextPicture++;
            ok = ok && Drain(video, picture, format, videoStream);
        } else {
            ok = Check(av_frame_make_writable(sound), "writable sound");
            // Only the last frame may be shorter than frame_size.
            const int count = static_cast<int>(std::min<long long>(audio->frame_size, samples - nextSample));
            sound->nb_samples = count;
            auto* data = reinterpret_cast<float*>(sound->data[0]);
            for (int i = 0; i < count; ++i) {
                // Time counts from the clip's start, not the frame's, so the sine runs on without
                // clicks between frames.
                const double t = static_cast<double>(nextSample + i) / SampleRate;
                data[i] = static_cast<float>(0.4 * std::sin(2.0 * 3.14159265358979 * recipe.toneHz * t));
            }
            sound->pts = nextSample;
            nextSample += count;
            ok = ok && Drain(audio, sound, format, audioStream);
        }
    }
    // The encoders can hold back packets; the null frame brings them out, and this must happen
    // before the trailer.
    ok = ok && Drain(video, nullptr, format, videoStream) && Drain(audio, nullptr, format, audioStream);
    if (format->pb != nullptr) {
        ok = Check(av_write_trailer(format), "trailer") && ok;
        // Freeing the format context does not close the file, so it is closed here first.
        avio_closep(&format->pb);
    }
    av_frame_free(&picture);
    av_frame_free(&sound);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_free_context(format);
    return ok;
}

} // namespace

// Returns 0 when all requested clips are written, 1 at the first failure and 2 when no folder is
// given.
int main(int argc, char** argv)
{
    std::filesystem::path episodes;
    std::filesystem::path videos;
    // Stops one short of the end so that argv[i + 1] exists; an option in last place has no value
    // and is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--out") {
            episodes = argv[i + 1];
        } else if (std::string(argv[i]) == "--videos") {
            videos = argv[i + 1];
        }
    }
    if (episodes.empty() && videos.empty()) {
        std::fprintf(stderr, "usage: tz_episodemaker [--out DIR] [--videos DIR]\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    for (const Recipe& recipe : Recipes) {
        const std::filesystem::path& out = recipe.group == Group::Episode ? episodes : videos;
        if (out.empty()) {
            continue;
        }
        std::error_code error;
        // The result is not looked at here: without the folder, opening the output file in Write
        // fails and reports it.
        std::filesystem::create_directories(out, error);
        // Written under a temporary name and renamed, so a failed run never leaves half a clip.
        const std::filesystem::path target = out / recipe.file;
        // Lies in the target's own folder, so the rename stays on one file system and replaces an
        // older clip in one step.
        const std::filesystem::path partial = out / (std::string(recipe.file) + ".part.mp4");
        if (!Write(partial, recipe)) {
            std::filesystem::remove(partial, error);
            return 1;
        }
        std::filesystem::rename(partial, target, error);
        if (error) {
            std::fprintf(stderr, "tz_episodemaker: cannot rename %s\n", partial.c_str());
            return 1;
        }
    }
    return 0;
}
