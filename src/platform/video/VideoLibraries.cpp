#include "platform/video/VideoLibraries.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace platform {

namespace {

// Looks `name` up in `handle` into `function`; false (logged) when the library lacks it.
template <typename Function>
bool Find(void* handle, const std::string& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) {
        engine::Log::Warning("Video: the video library " + library + " lacks " + name);
        return false;
    }
    return true;
}

} // namespace

VideoLibraries::Names VideoLibraries::BuiltNames()
{
    return {
        "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
        "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
        "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR),
        "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
        "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR),
    };
}

std::unique_ptr<VideoLibraries> VideoLibraries::Open(const Names& names)
{
    std::unique_ptr<VideoLibraries> table(new VideoLibraries());
    const std::array<const std::string*, 5> sonames{&names.util, &names.codec, &names.format, &names.scale,
                                                    &names.resample};
    for (std::size_t i = 0; i < sonames.size(); ++i) {
        // Every symbol is bound now, so a library that does not fit fails here rather than mid-video.
        table->handles[i] = dlopen(sonames[i]->c_str(), RTLD_NOW | RTLD_LOCAL);
        if (table->handles[i] == nullptr) {
            const char* why = dlerror();
            engine::Log::Warning("Video: cannot open the video library " + *sonames[i] + ": " +
                                 (why != nullptr ? why : "unknown error"));
            return nullptr;
        }
    }
    VideoLibraries& t = *table;
    void* const util = t.handles[0];
    void* const codec = t.handles[1];
    void* const format = t.handles[2];
    void* const scale = t.handles[3];
    void* const resample = t.handles[4];
    const bool found =
        Find(util, names.util, "av_strerror", t.av_strerror) &&
        Find(util, names.util, "av_dict_set", t.av_dict_set) &&
        Find(util, names.util, "av_dict_free", t.av_dict_free) &&
        Find(util, names.util, "av_channel_layout_default", t.av_channel_layout_default) &&
        Find(util, names.util, "av_channel_layout_uninit", t.av_channel_layout_uninit) &&
        Find(util, names.util, "av_frame_alloc", t.av_frame_alloc) &&
        Find(util, names.util, "av_frame_free", t.av_frame_free) &&
        Find(util, names.util, "av_frame_unref", t.av_frame_unref) &&
        Find(util, names.util, "av_pix_fmt_desc_get", t.av_pix_fmt_desc_get) &&
        Find(codec, names.codec, "avcodec_find_decoder", t.avcodec_find_decoder) &&
        Find(codec, names.codec, "avcodec_alloc_context3", t.avcodec_alloc_context3) &&
        Find(codec, names.codec, "avcodec_parameters_to_context", t.avcodec_parameters_to_context) &&
        Find(codec, names.codec, "avcodec_open2", t.avcodec_open2) &&
        Find(codec, names.codec, "avcodec_free_context", t.avcodec_free_context) &&
        Find(codec, names.codec, "avcodec_send_packet", t.avcodec_send_packet) &&
        Find(codec, names.codec, "avcodec_receive_frame", t.avcodec_receive_frame) &&
        Find(codec, names.codec, "av_packet_alloc", t.av_packet_alloc) &&
        Find(codec, names.codec, "av_packet_free", t.av_packet_free) &&
        Find(codec, names.codec, "av_packet_unref", t.av_packet_unref) &&
        Find(format, names.format, "avformat_open_input", t.avformat_open_input) &&
        Find(format, names.format, "avformat_find_stream_info", t.avformat_find_stream_info) &&
        Find(format, names.format, "av_find_best_stream", t.av_find_best_stream) &&
        Find(format, names.format, "av_read_frame", t.av_read_frame) &&
        Find(format, names.format, "avformat_close_input", t.avformat_close_input) &&
        Find(scale, names.scale, "sws_getCachedContext", t.sws_getCachedContext) &&
        Find(scale, names.scale, "sws_scale", t.sws_scale) &&
        Find(scale, names.scale, "sws_freeContext", t.sws_freeContext) &&
        Find(resample, names.resample, "swr_alloc_set_opts2", t.swr_alloc_set_opts2) &&
        Find(resample, names.resample, "swr_init", t.swr_init) &&
        Find(resample, names.resample, "swr_get_out_samples", t.swr_get_out_samples) &&
        Find(resample, names.resample, "swr_convert", t.swr_convert) &&
        Find(resample, names.resample, "swr_free", t.swr_free);
    if (!found) {
        return nullptr;
    }
    return table;
}

const VideoLibraries* VideoLibraries::Shared()
{
    // Opened once, by whichever thread asks first; never closed, as the libraries may keep threads and
    // exit handlers of their own.
    static const VideoLibraries* const shared = [] {
        std::unique_ptr<VideoLibraries> opened = Open(BuiltNames());
        if (!opened) {
            engine::Log::Warning("Video: the video libraries are not available; videos will not play");
        }
        return opened.release();
    }();
    return shared;
}

VideoLibraries::~VideoLibraries()
{
    // Closed in the reverse order of opening, the dependants before what they depend on.
    for (auto handle = handles.rbegin(); handle != handles.rend(); ++handle) {
        if (*handle != nullptr) {
            dlclose(*handle);
        }
    }
}

} // namespace platform
