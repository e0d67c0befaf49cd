/*
 * Loads WAV files into clips and supplies their samples, either from memory or from the file in
 * blocks. LoadWav reads just the header of a plain 16-bit file and leaves the samples to the first
 * Prepare, which runs Decode or OpenStream once; a file without such a header is decoded during
 * the load. Both routes end by setting ready, and until then Sample gives silence. Streamed reads
 * share one file handle and one block cache, so they run under streamLock.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Frees SDL's WAV buffer on every path out of a decode.
struct WavBuffer {
    Uint8* bytes = nullptr;
    ~WavBuffer()
    {
        if (bytes != nullptr) {
            SDL_FreeWAV(bytes);
        }
    }
};

// What a plain 16-bit PCM file says of itself in its header.
struct WavHeader {
    int rate = 0;
    int channels = 0;
    int64_t frames = 0;
    int64_t dataOffset = 0; // where the samples start in the file
};

uint32_t ReadLe32(const std::array<char, 8>& b, size_t at)
{
    // Each byte passes through unsigned char because plain char may be signed: 0xAC would
    // otherwise widen to 0xFFFFFFAC and overwrite the higher bytes.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

// The header of a plain 16-bit PCM WAV (mono or stereo) without reading its samples; none for any
// other file, which is then decoded at once to learn what it holds.
std::optional<WavHeader> ReadPlainHeader(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> chunk{};
    std::array<char, 4> wave{};
    if (!in.read(chunk.data(), 8) || std::memcmp(chunk.data(), "RIFF", 4) != 0 || !in.read(wave.data(), 4) ||
        std::memcmp(wave.data(), "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // The error_code form reports a failure here instead of throwing. The real size is needed
    // below because a chunk may claim more bytes than the file holds.
    std::error_code error;
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(path, error));
    if (error) {
        return std::nullopt;
    }
    WavHeader header;
    int blockAlign = 0;
    while (in.read(chunk.data(), 8)) {
        const uint32_t size = ReadLe32(chunk, 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<char, 16> fmt{};
            if (size < 16 || !in.read(fmt.data(), 16)) {
                return std::nullopt;
            }
            auto le16 = [&fmt](size_t at) {
                return static_cast<int>(static_cast<unsigned char>(fmt[at]) |
                                        (static_cast<unsigned char>(fmt[at + 1]) << 8));
            };
            const int tag = le16(0);
            header.channels = le16(2);
            std::array<char, 8> rate{};
            std::memcpy(rate.data(), fmt.data() + 4, 4);
            header.rate = static_cast<int>(ReadLe32(rate, 0));
            blockAlign = le16(12);
            const int bits = le16(14);
            // Tag 1 is plain PCM. The block size must match the channels, 2 bytes for mono and 4
            // for stereo, since it later divides the data size into frames.
            if (tag != 1 || bits != 16 || header.channels < 1 || header.channels > 2 || header.rate <= 0 ||
                blockAlign != 2 * header.channels) {
                return std::nullopt;
            }
            // Skips what is left of a longer format chunk. RIFF chunks are padded to an even
            // length, so a size of 18 skips 2 bytes and a size of 17 skips 1 plus the pad byte.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (blockAlign == 0) {
                return std::nullopt; // samples before their format: leave it to SDL
            }
            header.dataOffset = static_cast<int64_t>(in.tellg());
            const int64_t present = std::max<int64_t>(0, fileSize - header.dataOffset);
            // Counts whole frames that are really there: a stereo chunk claiming 1000 bytes with
            // 402 left in the file gives 402 / 4 = 100 frames.
            header.frames = std::min<int64_t>(size, present) / blockAlign;
            return header;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& path,
                                                    const AudioFormat& format, ClipStorage storage)
{
    const std::string fileName = path.string();
    if (format.channels < 1 || format.channels > 2 || format.frequency <= 0) {
        Log::Error("Audio: unsupported mixer format for " + fileName);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->clipName = path.stem().string();
    clip->clipFormat = format;
    clip->file = path;
    if (const std::optional<WavHeader> header = ReadPlainHeader(path)) {
        clip->sourceRate = header->rate;
        clip->sourceChannels = header->channels;
        clip->sourceFrames = header->frames;
        clip->dataOffset = header->dataOffset;
        // Set on this branch alone, because streaming needs the data offset and the 16-bit layout
        // that the header established.
        clip->streamed = storage == ClipStorage::Streamed;
    } else if (!clip->Decode()) {
        return nullptr; // Decode said why
    }
    // Source frames per mixer frame. 1000 frames at 22050 Hz played at 48000 Hz give a step of
    // 0.459375 and 2177 frames; the last, 2176, falls at source position 999.6, where Resampled
    // clamps the following frame to 999.
    clip->rateStep = static_cast<double>(clip->sourceRate) / format.frequency;
    clip->frameCount =
        clip->sourceRate == format.frequency
            ? clip->sourceFrames
            : std::llround(static_cast<double>(clip->sourceFrames) * format.frequency / clip->sourceRate);
    if (clip->sourceFrames == 0) {
        clip->frameCount = 0;
    }
    return clip;
}

bool AudioClip::Decode() const
{
    const std::string fileName = file.string();
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV(fileName.c_str(), &spec, &wav.bytes, &length) == nullptr) {
        Log::Error("Audio: cannot load clip " + fileName + ": " + SDL_GetError());
        return false;
    }
    // 16-bit at the file's own rate and channels (more than two become the mixer's through SDL).
    const int channels = spec.channels <= 2 ? spec.channels : clipFormat.channels;
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so SDL changes sample type and channels here and
    // Resampled handles the rate during playback.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        Log::Error("Audio: cannot convert clip " + fileName + ": " + SDL_GetError());
        return false;
    }
    // SDL converts in place and may need len_mult times the input length along the way, so the
    // buffer is sized for that and not for the result.
    std::vector<Uint8> bytes(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(wav.bytes, wav.bytes + length, bytes.begin());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: cannot convert clip " + fileName + ": " + SDL_GetError());
        return false;
    }
    const size_t converted = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);
    const int64_t decodedFrames = static_cast<int64_t>(converted / sizeof(int16_t)) / channels;
    // True only when LoadWav found no plain header and calls this itself, before the clip is
    // handed out. LoadWav made the object non-const, which is what allows the write through
    // const_cast.
    if (sourceRate == 0) {
        // Not read from the header: the decode tells what the clip is.
        auto* self = const_cast<AudioClip*>(this);
        self->sourceRate = spec.freq;
        self->sourceChannels = channels;
        self->sourceFrames = decodedFrames;
    } else if (spec.freq != sourceRate || channels != sourceChannels) {
        Log::Error("Audio: clip " + fileName + " changed on disk; it plays silence");
        return false;
    }
    // As many frames as the header promised (a file cut short ends in silence).
    pcm.assign(static_cast<size_t>(sourceFrames * sourceChannels), 0);
    std::memcpy(pcm.data(), bytes.data(),
                static_cast<size_t>(std::min(decodedFrames, sourceFrames) * sourceChannels) *
                    sizeof(int16_t));
    ready = true;
    return true;
}

bool AudioClip::Prepare() const
{
    // Clips from FromSamples have no file and are complete already. A clip whose earlier attempt
    // failed passes this test, but call_once does not run again, so the failure is neither retried
    // nor logged twice.
    if (!floats.empty() || ready || file.empty()) {
        return ready || !floats.empty() || frameCount == 0;
    }
    std::call_once(decodeOnce, [this] {
        if (streamed) {
            OpenStream();
        } else {
            Decode();
        }
    });
    return ready;
}

bool AudioClip::OpenStream() const
{
    stream.reset(std::fopen(file.string().c_str(), "rb"));
    if (!stream) {
        Log::Error("Audio: cannot open clip " + file.string() + "; it plays silence");
        return false;
    }
    for (StreamBlock& block : blocks) {
        // Buffers get their full size once and are reused: a stereo clip holds 4 * 8192 * 2
        // samples, or 131072 bytes, however long the track. Each index is still -1, so the first
        // access to a slot reads the file.
        block.samples.assign(static_cast<size_t>(StreamBlockFrames * sourceChannels), 0);
    }
    ready = true;
    return true;
}

float AudioClip::StreamedSample(int64_t frame, int channel) const
{
    // Held for the whole sample, since voices sharing the clip also share the file position and
    // the blocks, and interpolation may need two of them.
    const std::lock_guard<std::mutex> hold(streamLock);
    return Resampled(frame, channel, [this](int64_t at) { return StreamedAt(at); });
}

const int16_t* AudioClip::StreamedAt(int64_t at) const
{
    // For stereo, sample 40000 is frame 20000, which lies in block 2, slot 2, at 3616 frames into
    // the block. Block 6 uses the same slot and would replace it.
    const int64_t frame = at / sourceChannels;
    const int64_t index = frame / StreamBlockFrames;
    StreamBlock& block = blocks[static_cast<size_t>(index) % StreamSlots];
    if (block.index != index) {
        // Read the block; whatever the file no longer holds (cut short since) is silence.
        std::fill(block.samples.begin(), block.samples.end(), int16_t{0});
        const int64_t first = index * StreamBlockFrames;
        // The last block is usually partial: a clip of 20000 frames has 3616 in block 2, and the
        // rest of the buffer stays zero.
        const int64_t count = std::min(StreamBlockFrames, sourceFrames - first);
        const int64_t offset = dataOffset + first * sourceChannels * static_cast<int64_t>(sizeof(int16_t));
        if (count > 0 && std::fseek(stream.get(), static_cast<long>(offset), SEEK_SET) == 0) {
            const size_t read =
                std::fread(block.samples.data(), sizeof(int16_t) * static_cast<size_t>(sourceChannels),
                           static_cast<size_t>(count), stream.get());
            static_cast<void>(read);
        }
        // Set even when the seek or read failed, so a bad block plays as silence without going
        // back to the file for each sample while it stays in the slot.
        block.index = index;
    }
    // The pointer is good until another block takes this slot. Resampled turns the samples into
    // floats before it asks for the next frame, so it never holds one across a read.
    return &block.samples[static_cast<size_t>((frame - index * StreamBlockFrames) * sourceChannels)];
}

bool AudioClip::IsPrepared() const
{
    return !floats.empty() || ready || frameCount == 0;
}

size_t AudioClip::SampleBytes() const
{
    size_t bytes = floats.size() * sizeof(float) + pcm.size() * sizeof(int16_t);
    for (const StreamBlock& block : blocks) {
        // Blocks are empty until OpenStream sizes them, so they add nothing for clips held in
        // memory.
        bytes += block.samples.size() * sizeof(int16_t);
    }
    return bytes;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, const AudioFormat& format,
                                                        std::vector<float> samples)
{
    auto clip = std::make_shared<AudioClip>();
    clip->clipName = std::move(name);
    clip->clipFormat = format;
    const size_t channels = format.channels > 0 ? static_cast<size_t>(format.channels) : 1;
    // Drops a trailing partial frame: 7 stereo samples become 6, which is 3 frames. The count must
    // be taken before the vector is moved into the clip.
    samples.resize(samples.size() - samples.size() % channels);
    clip->frameCount = static_cast<int64_t>(samples.size() / channels);
    clip->floats = std::move(samples);
    return clip;
}

} // namespace engine
