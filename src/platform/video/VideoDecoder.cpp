/*
 * Demuxes a media file with FFmpeg, decodes its video and audio streams and delivers RGBA pictures
 * and interleaved float sound. Open checks the file and builds the codecs and the resampler;
 * DecodeUntil and NextPicture then both loop over Feed, which takes one picture from the codec or
 * reads one packet. A decoded picture waits in pending, with hasPending set, until ShowPending
 * scales it or it is skipped, so one at most is held here. Sound is converted and pushed as its
 * packets are met, whatever the picture times.
 */
#include "platform/video/VideoDecoder.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioStream.h"
#include "engine/base/Log.h"
#include "platform/video/VideoLibraries.h"

namespace platform {

namespace {

// Packets that fail to decode, one after another, before the file counts as broken.
constexpr int MaxBadPackets = 32;

std::string ErrorText(const VideoLibraries* av, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av->av_strerror(code, text, sizeof text);
    return text;
}

VideoErrorCode Refuse(const std::filesystem::path& path, VideoErrorCode code, const std::string& why)
{
    engine::Log::Warning("Video: cannot open " + path.filename().string() + ": " + why);
    return code;
}

AVCodecContext* OpenCodec(const VideoLibraries* av, AVFormatContext* format, int stream)
{
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = av->avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) {
        return nullptr;
    }
    AVCodecContext* context = av->avcodec_alloc_context3(codec);
    // avcodec_free_context accepts null, so this one branch serves a failed allocation as well as
    // a failed setup. On success the caller owns the context.
    if (context == nullptr || av->avcodec_parameters_to_context(context, parameters) < 0 ||
        av->avcodec_open2(context, codec, nullptr) < 0) {
        av->avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

VideoDecoder::VideoDecoder() : VideoDecoder(&VideoLibraries::Shared) {}

VideoDecoder::VideoDecoder(LibrarySource source) : libraries(source) {}

VideoDecoder::~VideoDecoder()
{
    Close();
}

VideoErrorCode VideoDecoder::Open(const std::filesystem::path& path, engine::AudioFormat soundFormat)
{
    // The previous file is released while av still points at the libraries that made its objects.
    // A refused Open therefore leaves the decoder closed, not on the old file.
    Close();
    output = soundFormat;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return Refuse(path, VideoErrorCode::NotFound, "no such file");
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error || bytes > MaxBytes) {
        return Refuse(path, VideoErrorCode::TooLarge, "the file is too large");
    }
    // The decoding libraries are opened with the first video; without them no video plays.
    av = libraries != nullptr ? libraries() : nullptr;
    if (av == nullptr) {
        return Refuse(path, VideoErrorCode::Unreadable, "the video libraries are not available");
    }
    AVDictionary* options = nullptr;
    av->av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = av->avformat_open_input(&format, path.c_str(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // whether or not the open succeeded.
    av->av_dict_free(&options);
    if (opened < 0) {
        format = nullptr;
        return Refuse(path, VideoErrorCode::Unreadable, ErrorText(av, opened));
    }
    // From here on format is set, so each refusal calls Close first to release what has been built
    // so far.
    if (av->avformat_find_stream_info(format, nullptr) < 0) {
        Close();
        return Refuse(path, VideoErrorCode::Unreadable, "no stream information");
    }
    videoStream = av->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream < 0) {
        Close();
        return Refuse(path, VideoErrorCode::Unreadable, "no video stream");
    }
    const AVCodecParameters* picture = format->streams[videoStream]->codecpar;
    if (picture->width <= 0 || picture->height <= 0 || picture->width > MaxWidth ||
        picture->height > MaxHeight) {
        Close();
        return Refuse(path, VideoErrorCode::TooLarge, "the picture size is out of bounds");
    }
    // The container's duration counts in microseconds (AV_TIME_BASE), so 90500000 gives 90.5 s; a
    // stream's counts in its own time_base. If neither is known, length stays 0.
    if (format->duration > 0) {
        length = static_cast<double>(format->duration) / AV_TIME_BASE;
    } else if (format->streams[videoStream]->duration > 0) {
        length = static_cast<double>(format->streams[videoStream]->duration) *
                 av_q2d(format->streams[videoStream]->time_base);
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(length >= 0.0) || length > MaxSeconds) {
        Close();
        return Refuse(path, VideoErrorCode::TooLarge, "the video is too long");
    }
    videoCodec = OpenCodec(av, format, videoStream);
    if (videoCodec == nullptr) {
        Close();
        return Refuse(path, VideoErrorCode::Unreadable, "no decoder for the video");
    }
    pictureWidth = picture->width;
    pictureHeight = picture->height;
    audioStream = av->av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
    if (audioStream >= 0) {
        audioCodec = OpenCodec(av, format, audioStream);
    }
    if (audioCodec != nullptr) {
        AVChannelLayout layout;
        av->av_channel_layout_default(&layout, output.channels);
        if (av->swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, output.frequency,
                                    &audioCodec->ch_layout, audioCodec->sample_fmt, audioCodec->sample_rate,
                                    0, nullptr) < 0 ||
            av->swr_init(resampler) < 0) {
            // The picture still plays, silently.
            engine::Log::Warning("Video: the sound of " + path.filename().string() + " cannot be converted");
            av->swr_free(&resampler);
            av->avcodec_free_context(&audioCodec);
        }
        av->av_channel_layout_uninit(&layout);
    }
    // Clearing the index makes Feed discard the packets of a stream without a codec; ReceiveSound
    // must not run with a null audioCodec.
    if (audioCodec == nullptr) {
        audioStream = -1;
    }
    packet = av->av_packet_alloc();
    pending = av->av_frame_alloc();
    soundFrame = av->av_frame_alloc();
    return VideoErrorCode::None;
}

// Can follow a partly finished Open and can be repeated: the FFmpeg free functions used here
// accept null, and those given a pointer's address reset it. scaler is passed by value, so it is
// cleared by hand below. The output size goes back to 0 x 0 as well, so SetOutputSize has to be
// called again after each Open.
void VideoDecoder::Close()
{
    // Without libraries nothing was opened, and they need not be opened to let go of nothing.
    if (av != nullptr) {
        av->sws_freeContext(scaler);
        av->swr_free(&resampler);
        av->av_packet_free(&packet);
        av->av_frame_free(&pending);
        av->av_frame_free(&soundFrame);
        av->avcodec_free_context(&videoCodec);
        av->avcodec_free_context(&audioCodec);
        if (format != nullptr) {
            av->avformat_close_input(&format);
        }
    }
    scaler = nullptr;
    videoStream = audioStream = -1;
    pictureWidth = pictureHeight = 0;
    outWidth = outHeight = 0;
    skipped = 0;
    length = 0.0;
    hasPending = demuxEnded = videoDrained = false;
    lastOpaque = true;
    badPackets = 0;
}

// Turns a timestamp into seconds from the start of its stream. With a time_base of 1/90000 and a
// start_time of 3000, stamp 93000 gives 90000 / 90000 = 1.0 s. A frame without a timestamp counts
// as time 0.
double VideoDecoder::FrameSeconds(const AVFrame* frame, int stream) const
{
    const AVStream* s = format->streams[stream];
    const int64_t stamp =
        frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (stamp == AV_NOPTS_VALUE) {
        return 0.0;
    }
    const int64_t start = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
    return static_cast<double>(stamp - start) * av_q2d(s->time_base);
}

// Tries to take one picture from the codec into pending. AVERROR_EOF, which comes after the flush
// in Feed, sets videoDrained; another negative code, such as EAGAIN when the codec wants more
// input, only returns false.
bool VideoDecoder::ReceivePicture()
{
    const int got = av->avcodec_receive_frame(videoCodec, pending);
    if (got == AVERROR_EOF) {
        videoDrained = true;
        return false;
    }
    if (got < 0) {
        return false;
    }
    if (pending->width != pictureWidth || pending->height != pictureHeight) {
        // A picture whose size changed midway is dropped rather than scaled out of bounds.
        av->av_frame_unref(pending);
        return false;
    }
    pendingSeconds = FrameSeconds(pending, videoStream);
    hasPending = true;
    return true;
}

void VideoDecoder::ReceiveSound(engine::AudioStream* sound)
{
    while (av->avcodec_receive_frame(audioCodec, soundFrame) >= 0) {
        // This is an upper bound that includes samples the resampler still holds. The real count
        // is made, so only that many are pushed.
        const int most = av->swr_get_out_samples(resampler, soundFrame->nb_samples);
        if (most > 0) {
            converted.resize(static_cast<std::size_t>(most) * static_cast<std::size_t>(output.channels));
            auto* out = reinterpret_cast<uint8_t*>(converted.data());
            const int made =
                av->swr_convert(resampler, &out, most, const_cast<const uint8_t**>(soundFrame->extended_data),
                                soundFrame->nb_samples);
            if (made > 0 && sound != nullptr) {
                sound->Push(converted.data(), made);
            }
        }
        av->av_frame_unref(soundFrame);
    }
}

void VideoDecoder::SetOutputSize(int width, int height)
{
    // One side at 0 or below clears both, which selects the picture's own size. Otherwise each
    // side is limited by itself: 5000 x 1000 becomes 4096 x 1000.
    if (width <= 0 || height <= 0) {
        outWidth = outHeight = 0;
        return;
    }
    outWidth = std::min(width, MaxOutputSide);
    outHeight = std::min(height, MaxOutputSide);
}

// Call only while hasPending is set; the picture is used up by it. The size is read from
// outputWidth and outputHeight here, so it matches what NextPicture stored in the frame just
// before.
void VideoDecoder::ShowPending(std::vector<std::uint8_t>& rgba)
{
    const int w = outputWidth();
    const int h = outputHeight();
    // Decoding, colour conversion and scaling to the shown size in one pass.
    scaler = av->sws_getCachedContext(scaler, pictureWidth, pictureHeight,
                                      static_cast<AVPixelFormat>(pending->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    if (scaler != nullptr) {
        uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {w * 4};
        av->sws_scale(scaler, pending->data, pending->linesize, 0, pictureHeight, planes, strides);
    }
    const AVPixFmtDescriptor* described =
        av->av_pix_fmt_desc_get(static_cast<AVPixelFormat>(pending->format));
    // A picture the scaler could not write is left as it was, so it is not said to be opaque either.
    lastOpaque = scaler != nullptr && described != nullptr && (described->flags & AV_PIX_FMT_FLAG_ALPHA) == 0;
    av->av_frame_unref(pending);
    hasPending = false;
}

// Moves decoding on by one step; an empty result tells the caller to look at hasPending and
// continue. The codec is asked for a picture before anything is read, because one packet may
// release several. packets rises with each read, which is what bounds the callers' loops.
std::optional<VideoDecoder::Step> VideoDecoder::Feed(int& packets, engine::AudioStream* sound)
{
    if (!videoDrained && ReceivePicture()) {
        return std::nullopt;
    }
    if (videoDrained) {
        return Step::End;
    }
    if (demuxEnded) {
        // The decoder was flushed and still gives nothing: it is done.
        videoDrained = true;
        return Step::End;
    }
    const int read = av->av_read_frame(format, packet);
    ++packets;
    if (read == AVERROR_EOF) {
        demuxEnded = true;
        // A null packet flushes the codec: it then hands out the pictures it held back, and
        // reports AVERROR_EOF after the last one.
        av->avcodec_send_packet(videoCodec, nullptr);
        if (audioCodec != nullptr) {
            av->avcodec_send_packet(audioCodec, nullptr);
            ReceiveSound(sound);
        }
        return std::nullopt;
    }
    if (read < 0) {
        engine::Log::Warning("Video: the file broke off: " + ErrorText(av, read));
        return Step::Failed;
    }
    int sent = 0;
    if (packet->stream_index == videoStream) {
        sent = av->avcodec_send_packet(videoCodec, packet);
    } else if (packet->stream_index == audioStream) {
        sent = av->avcodec_send_packet(audioCodec, packet);
        ReceiveSound(sound);
    }
    av->av_packet_unref(packet);
    // EAGAIN does not count as a bad packet. Any packet that does not fail resets the run, even
    // one of an unused stream, so it takes 33 failures in a row to give up.
    badPackets = sent < 0 && sent != AVERROR(EAGAIN) ? badPackets + 1 : 0;
    if (badPackets > MaxBadPackets) {
        engine::Log::Warning("Video: the file cannot be decoded");
        return Step::Failed;
    }
    return std::nullopt;
}

VideoDecoder::Step VideoDecoder::DecodeUntil(double seconds, std::vector<std::uint8_t>& rgba,
                                             bool& pictureChanged, engine::AudioStream* sound)
{
    pictureChanged = false;
    if (format == nullptr) {
        return Step::Failed;
    }
    // Asked for 1.00 s with pictures at 0.96, 1.00 and 1.04 s, the loop writes the first two to
    // rgba in turn, keeps the third pending for a later call and returns Ready.
    for (int packets = 0; packets < MaxPacketsPerCall;) {
        if (hasPending) {
            if (pendingSeconds > seconds) {
                return Step::Ready;
            }
            ShowPending(rgba);
            pictureChanged = true;
            continue;
        }
        if (const std::optional<Step> done = Feed(packets, sound)) {
            return *done;
        }
    }
    return Step::Ready;
}

VideoDecoder::Step VideoDecoder::NextPicture(double skipBefore, VideoFrame& frame, bool& got,
                                             engine::AudioStream* sound)
{
    got = false;
    if (format == nullptr) {
        return Step::Failed;
    }
    for (int packets = 0; packets < MaxPacketsPerCall;) {
        if (hasPending) {
            // The comparison is strict, so a picture exactly at skipBefore is still delivered.
            // Skipping costs no packet budget, since only Feed raises packets.
            if (pendingSeconds < skipBefore) {
                av->av_frame_unref(pending);
                hasPending = false;
                ++skipped;
                continue;
            }
            frame.seconds = pendingSeconds;
            frame.width = outputWidth();
            frame.height = outputHeight();
            ShowPending(frame.rgba);
            frame.opaque = lastOpaque;
            got = true;
            return Step::Ready;
        }
        if (const std::optional<Step> done = Feed(packets, sound)) {
            return *done;
        }
    }
    // The budget is used up without a picture; got is still false, and the next call reads on from
    // the same place.
    return Step::Ready;
}

} // namespace platform
