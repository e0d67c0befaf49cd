#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioStream.h"
#include "engine/base/Log.h"

namespace platform {

namespace {

// Packets that fail to decode, one after another, before the file counts as broken.
constexpr int MaxBadPackets = 32;

std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

VideoErrorCode Refuse(const std::filesystem::path& path, VideoErrorCode code, const std::string& why)
{
    engine::Log::Warning("Video: cannot open " + path.filename().string() + ": " + why);
    return code;
}

AVCodecContext* OpenCodec(AVFormatContext* format, int stream)
{
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) {
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr || avcodec_parameters_to_context(context, parameters) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

VideoDecoder::~VideoDecoder()
{
    Close();
}

VideoErrorCode VideoDecoder::Open(const std::filesystem::path& path, engine::AudioFormat soundFormat)
{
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
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        format = nullptr;
        return Refuse(path, VideoErrorCode::Unreadable, ErrorText(opened));
    }
    if (avformat_find_stream_info(format, nullptr) < 0) {
        Close();
        return Refuse(path, VideoErrorCode::Unreadable, "no stream information");
    }
    videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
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
    if (format->duration > 0) {
        length = static_cast<double>(format->duration) / AV_TIME_BASE;
    } else if (format->streams[videoStream]->duration > 0) {
        length = static_cast<double>(format->streams[videoStream]->duration) *
                 av_q2d(format->streams[videoStream]->time_base);
    }
    if (!(length >= 0.0) || length > MaxSeconds) {
        Close();
        return Refuse(path, VideoErrorCode::TooLarge, "the video is too long");
    }
    videoCodec = OpenCodec(format, videoStream);
    if (videoCodec == nullptr) {
        Close();
        return Refuse(path, VideoErrorCode::Unreadable, "no decoder for the video");
    }
    pictureWidth = picture->width;
    pictureHeight = picture->height;
    audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
    if (audioStream >= 0) {
        audioCodec = OpenCodec(format, audioStream);
    }
    if (audioCodec != nullptr) {
        AVChannelLayout layout;
        av_channel_layout_default(&layout, output.channels);
        if (swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, output.frequency,
                                &audioCodec->ch_layout, audioCodec->sample_fmt, audioCodec->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(resampler) < 0) {
            // The picture still plays, silently.
            engine::Log::Warning("Video: the sound of " + path.filename().string() + " cannot be converted");
            swr_free(&resampler);
            avcodec_free_context(&audioCodec);
        }
        av_channel_layout_uninit(&layout);
    }
    if (audioCodec == nullptr) {
        audioStream = -1;
    }
    packet = av_packet_alloc();
    pending = av_frame_alloc();
    soundFrame = av_frame_alloc();
    return VideoErrorCode::None;
}

void VideoDecoder::Close()
{
    sws_freeContext(scaler);
    scaler = nullptr;
    swr_free(&resampler);
    av_packet_free(&packet);
    av_frame_free(&pending);
    av_frame_free(&soundFrame);
    avcodec_free_context(&videoCodec);
    avcodec_free_context(&audioCodec);
    if (format != nullptr) {
        avformat_close_input(&format);
    }
    videoStream = audioStream = -1;
    pictureWidth = pictureHeight = 0;
    outWidth = outHeight = 0;
    skipped = 0;
    length = 0.0;
    hasPending = demuxEnded = videoDrained = false;
    lastOpaque = true;
    badPackets = 0;
}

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

bool VideoDecoder::ReceivePicture()
{
    const int got = avcodec_receive_frame(videoCodec, pending);
    if (got == AVERROR_EOF) {
        videoDrained = true;
        return false;
    }
    if (got < 0) {
        return false;
    }
    if (pending->width != pictureWidth || pending->height != pictureHeight) {
        // A picture whose size changed midway is dropped rather than scaled out of bounds.
        av_frame_unref(pending);
        return false;
    }
    pendingSeconds = FrameSeconds(pending, videoStream);
    hasPending = true;
    return true;
}

void VideoDecoder::ReceiveSound(engine::AudioStream* sound)
{
    while (avcodec_receive_frame(audioCodec, soundFrame) >= 0) {
        const int most = swr_get_out_samples(resampler, soundFrame->nb_samples);
        if (most > 0) {
            converted.resize(static_cast<std::size_t>(most) * static_cast<std::size_t>(output.channels));
            auto* out = reinterpret_cast<uint8_t*>(converted.data());
            const int made =
                swr_convert(resampler, &out, most, const_cast<const uint8_t**>(soundFrame->extended_data),
                            soundFrame->nb_samples);
            if (made > 0 && sound != nullptr) {
                sound->Push(converted.data(), made);
            }
        }
        av_frame_unref(soundFrame);
    }
}

void VideoDecoder::SetOutputSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        outWidth = outHeight = 0;
        return;
    }
    outWidth = std::min(width, MaxOutputSide);
    outHeight = std::min(height, MaxOutputSide);
}

void VideoDecoder::ShowPending(std::vector<std::uint8_t>& rgba)
{
    const int w = outputWidth();
    const int h = outputHeight();
    // Decoding, colour conversion and scaling to the shown size in one pass.
    scaler =
        sws_getCachedContext(scaler, pictureWidth, pictureHeight, static_cast<AVPixelFormat>(pending->format),
                             w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    if (scaler != nullptr) {
        uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {w * 4};
        sws_scale(scaler, pending->data, pending->linesize, 0, pictureHeight, planes, strides);
    }
    const AVPixFmtDescriptor* described = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(pending->format));
    // A picture the scaler could not write is left as it was, so it is not said to be opaque either.
    lastOpaque = scaler != nullptr && described != nullptr && (described->flags & AV_PIX_FMT_FLAG_ALPHA) == 0;
    av_frame_unref(pending);
    hasPending = false;
}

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
    const int read = av_read_frame(format, packet);
    ++packets;
    if (read == AVERROR_EOF) {
        demuxEnded = true;
        avcodec_send_packet(videoCodec, nullptr);
        if (audioCodec != nullptr) {
            avcodec_send_packet(audioCodec, nullptr);
            ReceiveSound(sound);
        }
        return std::nullopt;
    }
    if (read < 0) {
        engine::Log::Warning("Video: the file broke off: " + ErrorText(read));
        return Step::Failed;
    }
    int sent = 0;
    if (packet->stream_index == videoStream) {
        sent = avcodec_send_packet(videoCodec, packet);
    } else if (packet->stream_index == audioStream) {
        sent = avcodec_send_packet(audioCodec, packet);
        ReceiveSound(sound);
    }
    av_packet_unref(packet);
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
            if (pendingSeconds < skipBefore) {
                av_frame_unref(pending);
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
    return Step::Ready;
}

} // namespace platform
