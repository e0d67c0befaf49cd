// Pictures from resources and downloads: any bytes, decoded as a PNG or JPEG or refused.

#include "FuzzSupport.h"
#include "platform/ImageCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::Image image;
    if (platform::ImageCodec::Decode({data, size}, image)) {
        if (static_cast<long long>(image.width) * image.height > platform::ImageCodec::MaxPixels ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
