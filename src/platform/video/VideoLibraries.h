#pragma once

// The decoding libraries' headers give the structures and the functions' types; the functions themselves
// are found at run time (see VideoLibraries).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <memory>
#include <string>

namespace platform {

// The functions of FFmpeg's format, codec, util, scale and resample libraries that the video decoder
// calls. The game does not load these libraries (nor the codec, image and network libraries they bring
// with them) when it starts: they are opened with dlopen when the first video opens, so a player who never
// watches one never has them in memory. Their structures are those of the headers the game was built
// with, so each library is opened by the soname of its header's major version alone. One table per set
// of open libraries; its handles are closed with it.
class VideoLibraries {
public:
    // The sonames of the five libraries.
    struct Names {
        std::string util;
        std::string codec;
        std::string format;
        std::string scale;
        std::string resample;
    };

    // The sonames of the headers' major versions ("libavcodec.so.59", ...).
    static Names BuiltNames();
    // Opens the named libraries and finds every function; none when a library cannot be opened or lacks
    // a function (logged, naming it). Any thread.
    static std::unique_ptr<VideoLibraries> Open(const Names& names);
    // The libraries of the built names, opened on the first call and kept until the process ends; null when
    // they could not be opened (logged on that first call; later calls do not try again). Any thread.
    static const VideoLibraries* Shared();

    ~VideoLibraries();
    VideoLibraries(const VideoLibraries&) = delete;
    VideoLibraries& operator=(const VideoLibraries&) = delete;

    // libavutil
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_channel_layout_uninit) av_channel_layout_uninit = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_pix_fmt_desc_get) av_pix_fmt_desc_get = nullptr;
    // libavcodec
    decltype(&::avcodec_find_decoder) avcodec_find_decoder = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    // libavformat
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    // libswscale
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    // libswresample
    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
    decltype(&::swr_init) swr_init = nullptr;
    decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
    decltype(&::swr_convert) swr_convert = nullptr;
    decltype(&::swr_free) swr_free = nullptr;

private:
    VideoLibraries() = default;

    // dlopen handles, in the order of Names.
    std::array<void*, 5> handles{};
};

} // namespace platform
