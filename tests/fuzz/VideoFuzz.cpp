// Video files from the media server or the cache folder: any bytes, opened and decoded to their end (or
// refused) within the player's limits.

#include "FuzzSupport.h"
#include "engine/render/Texture.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFilePlayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = fuzz::Scratch().Write("clip.mp4", fuzz::Text(data, size));
    platform::VideoFilePlayer player(nullptr);
    int ends = 0;
    player.AddListener([&ends](platform::VideoPlayer&, platform::VideoEventType type, int) {
        ends += type == platform::VideoEventType::FinishedPlaying || type == platform::VideoEventType::Error;
    });
    player.Open(file.string(), true);
    // A tenth of a second per step: at most a minute of media is decoded.
    for (int step = 0; step < 600 && ends == 0; ++step) {
        player.Update(0.1);
        if (const auto frame = player.Frame()) {
            if (frame->width() > platform::VideoDecoder::MaxWidth ||
                frame->height() > platform::VideoDecoder::MaxHeight) {
                __builtin_trap();
            }
        }
    }
    if (ends > 1) {
        __builtin_trap();
    }
    return 0;
}
