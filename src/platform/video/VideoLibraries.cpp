/*
 * Opens the five FFmpeg libraries at run time and fills a table of function pointers from them.
 * Open either returns a complete table or none, so callers need not test single pointers. The
 * handles array ties the parts together: Open fills it with dependencies first, looks functions up
 * through it by index, and the destructor walks it backwards. Shared keeps one such table for the
 * whole process.
 */
#include "platform/video/VideoLibraries.h"

#include <dlfcn.h>

#include "engine/base/Log.h"
#include "platform/SharedLibrary.h"

namespace platform {

namespace {

const LibraryNaming Naming{"Video", "video library"};

} // namespace

// The values must stand in the order of the Names fields: all five are strings, so a swapped pair
// would still compile and only fail when functions are looked up in the wrong library.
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
    // The constructor is private, which rules out make_unique. Owning the table from the start
    // means that each early return below runs the destructor and closes whatever was opened so
    // far.
    std::unique_ptr<VideoLibraries> table(new VideoLibraries());
    // This order sets the meaning of each index in handles, and the lookups below rely on it.
    // libavutil comes first because the other four depend on it.
    const std::array<const std::string*, 5> sonames{&names.util, &names.codec, &names.format, &names.scale,
                                                    &names.resample};
    for (std::size_t i = 0; i < sonames.size(); ++i) {
        table->handles[i] = OpenSharedLibrary(*sonames[i], Naming);
        // If the third library is missing, handles 0 and 1 are closed again and 2 to 4 are still
        // null, which the destructor skips.
        if (table->handles[i] == nullptr) {
            return nullptr;
        }
    }
    VideoLibraries& t = *table;
    void* const util = t.handles[0];
    void* const codec = t.handles[1];
    void* const format = t.handles[2];
    void* const scale = t.handles[3];
    void* const resample = t.handles[4];
    // The chain stops at the first function that is not found, so later pointers stay null and the
    // table is discarded as a whole. A further function needs a member in the header and a line
    // here, with the handle and soname of the library that exports it.
    const bool found =
        FindLibraryFunction(util, names.util, "av_strerror", Naming, t.av_strerror) &&
        FindLibraryFunction(util, names.util, "av_dict_set", Naming, t.av_dict_set) &&
        FindLibraryFunction(util, names.util, "av_dict_free", Naming, t.av_dict_free) &&
        FindLibraryFunction(util, names.util, "av_channel_layout_default", Naming,
                            t.av_channel_layout_default) &&
        FindLibraryFunction(util, names.util, "av_channel_layout_uninit", Naming,
                            t.av_channel_layout_uninit) &&
        FindLibraryFunction(util, names.util, "av_frame_alloc", Naming, t.av_frame_alloc) &&
        FindLibraryFunction(util, names.util, "av_frame_free", Naming, t.av_frame_free) &&
        FindLibraryFunction(util, names.util, "av_frame_unref", Naming, t.av_frame_unref) &&
        FindLibraryFunction(util, names.util, "av_pix_fmt_desc_get", Naming, t.av_pix_fmt_desc_get) &&
        FindLibraryFunction(codec, names.codec, "avcodec_find_decoder", Naming, t.avcodec_find_decoder) &&
        FindLibraryFunction(codec, names.codec, "avcodec_alloc_context3", Naming, t.avcodec_alloc_context3) &&
        FindLibraryFunction(codec, names.codec, "avcodec_parameters_to_context", Naming,
                            t.avcodec_parameters_to_context) &&
        FindLibraryFunction(codec, names.codec, "avcodec_open2", Naming, t.avcodec_open2) &&
        FindLibraryFunction(codec, names.codec, "avcodec_free_context", Naming, t.avcodec_free_context) &&
        FindLibraryFunction(codec, names.codec, "avcodec_send_packet", Naming, t.avcodec_send_packet) &&
        FindLibraryFunction(codec, names.codec, "avcodec_receive_frame", Naming, t.avcodec_receive_frame) &&
        FindLibraryFunction(codec, names.codec, "av_packet_alloc", Naming, t.av_packet_alloc) &&
        FindLibraryFunction(codec, names.codec, "av_packet_free", Naming, t.av_packet_free) &&
        FindLibraryFunction(codec, names.codec, "av_packet_unref", Naming, t.av_packet_unref) &&
        FindLibraryFunction(format, names.format, "avformat_open_input", Naming, t.avformat_open_input) &&
        FindLibraryFunction(format, names.format, "avformat_find_stream_info", Naming,
                            t.avformat_find_stream_info) &&
        FindLibraryFunction(format, names.format, "av_find_best_stream", Naming, t.av_find_best_stream) &&
        FindLibraryFunction(format, names.format, "av_read_frame", Naming, t.av_read_frame) &&
        FindLibraryFunction(format, names.format, "avformat_close_input", Naming, t.avformat_close_input) &&
        FindLibraryFunction(scale, names.scale, "sws_getCachedContext", Naming, t.sws_getCachedContext) &&
        FindLibraryFunction(scale, names.scale, "sws_scale", Naming, t.sws_scale) &&
        FindLibraryFunction(scale, names.scale, "sws_freeContext", Naming, t.sws_freeContext) &&
        FindLibraryFunction(resample, names.resample, "swr_alloc_set_opts2", Naming, t.swr_alloc_set_opts2) &&
        FindLibraryFunction(resample, names.resample, "swr_init", Naming, t.swr_init) &&
        FindLibraryFunction(resample, names.resample, "swr_get_out_samples", Naming, t.swr_get_out_samples) &&
        FindLibraryFunction(resample, names.resample, "swr_convert", Naming, t.swr_convert) &&
        FindLibraryFunction(resample, names.resample, "swr_free", Naming, t.swr_free);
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
        // The initialiser of a local static runs once, and other threads that call meanwhile wait
        // for it to end. A null result is stored just the same, which is why a failed opening is
        // not repeated.
        std::unique_ptr<VideoLibraries> opened = Open(BuiltNames());
        if (!opened) {
            engine::Log::Warning("Video: the video libraries are not available; videos will not play");
        }
        // Giving up ownership keeps the destructor, and with it dlclose, from ever running on the
        // shared table.
        return opened.release();
    }();
    return shared;
}

// Pointers taken from this table must not be called afterwards, as dlclose may unload the code
// they point to. This concerns tables obtained from Open directly.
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
