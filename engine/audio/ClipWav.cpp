/*
 * Writes a clip as a header of fixed layout followed by its samples, and checks such bytes before
 * turning them back into a clip. EncodeClipWav appends the fields in order through the Put
 * helpers, and DecodeClipWav reads them at fixed offsets through the Get helpers, so a change to
 * the layout must be made in both. The first check that fails ends decoding with its reason. The
 * checksum comes last, since it needs the decoded samples.
 */
#include "engine/audio/ClipWav.h"

#include <bit>
#include <cstring>

namespace engine::audio {

namespace {

constexpr std::size_t kFmtSize = 16;
constexpr std::size_t kKeySize = 24;   // key, checksum, loop flag and padding
// Comes to 76 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk, 32 for the zkey chunk and 8 for
// the data chunk's tag and length.
constexpr std::size_t kHeaderSize = 12 + (8 + kFmtSize) + (8 + kKeySize) + 8;
constexpr std::uint16_t kFloatFormat = 3;

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
    // Lowest byte first on any machine: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void Put64(std::string& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}

std::uint32_t Get32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    // Nothing here checks the length, so the caller must know that four bytes exist from `at`.
    // Without the unsigned cast, a byte such as 0xff could sign-extend over the bits already
    // gathered.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

std::uint16_t Get16(std::string_view in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

std::uint64_t Get64(std::string_view in, std::size_t at) {
    return Get32(in, at) | (static_cast<std::uint64_t>(Get32(in, at + 4)) << 32);
}

// Over the sample bits, since headers alone cannot show a flipped sample. Four independent lanes
// keep a warm start from waiting on one long multiply chain; each step is a bijection of its lane,
// so any one changed sample always changes the sum.
std::uint64_t Checksum(const std::vector<float>& samples) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                             0xcbf29ce484222325ull ^ samples.size()};
    const std::size_t n = samples.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ std::bit_cast<std::uint32_t>(samples[i + k])) * kPrime;
    }
    // Takes the up to three samples left over: of 10, the loop above sums 0 to 7 and this one 8
    // and 9.
    for (; i < n; ++i) lane[0] = (lane[0] ^ std::bit_cast<std::uint32_t>(samples[i])) * kPrime;
    std::uint64_t h = 0;
    for (std::uint64_t v : lane) h = (h ^ v ^ (v >> 31)) * kPrime;
    return h;
}

}  // namespace

std::string EncodeClipWav(const Clip& clip, std::uint64_t key) {
    const std::size_t dataBytes = clip.samples.size() * 4;
    std::string out;
    out.reserve(kHeaderSize + dataBytes);
    out += "RIFF";
    // A RIFF length leaves out the tag and the length field themselves: 100 samples give 76 - 8 +
    // 400 = 468.
    Put32(out, static_cast<std::uint32_t>(kHeaderSize - 8 + dataBytes));
    out += "WAVE";
    out += "fmt ";
    Put32(out, kFmtSize);
    Put16(out, kFloatFormat);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate) * 4);
    Put16(out, 4);
    Put16(out, 32);
    out += "zkey";
    Put32(out, kKeySize);
    Put64(out, key);
    Put64(out, Checksum(clip.samples));
    Put32(out, clip.loops ? 1 : 0);
    Put32(out, 0);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(dataBytes));
    // A little-endian machine already holds the floats in the file's byte order, so one block copy
    // does; others go sample by sample.
    if constexpr (std::endian::native == std::endian::little) {
        out.append(reinterpret_cast<const char*>(clip.samples.data()), dataBytes);
    } else {
        for (float s : clip.samples) Put32(out, std::bit_cast<std::uint32_t>(s));
    }
    return out;
}

DecodedClip DecodeClipWav(std::string_view in, int sampleRate, std::uint64_t key) {
    auto fail = [](std::string why) { return DecodedClip{std::nullopt, std::move(why)}; };
    if (in.size() < 12 || in.substr(0, 4) != "RIFF" || in.substr(8, 4) != "WAVE") return fail("not a WAV file");
    // Each fixed offset read below ends within these 76 bytes, so this one check covers all the
    // header reads that follow.
    if (in.size() < kHeaderSize) return fail("truncated inside its header");
    if (Get32(in, 4) != in.size() - 8) return fail("truncated or overlong: its header gives another length");
    if (in.substr(12, 4) != "fmt " || Get32(in, 16) != kFmtSize || Get16(in, 20) != kFloatFormat ||
        Get16(in, 22) != 1 || Get16(in, 32) != 4 || Get16(in, 34) != 32) {
        return fail("not 32-bit float mono");
    }
    if (Get32(in, 24) != static_cast<std::uint32_t>(sampleRate)) return fail("made at another sample rate");
    if (in.substr(36, 4) != "zkey" || Get32(in, 40) != kKeySize) return fail("has no cache key");
    if (Get64(in, 44) != key) return fail("made from another recipe or synthesiser version");
    if (in.substr(68, 4) != "data") return fail("has no sample data where expected");
    const std::uint32_t dataBytes = Get32(in, 72);
    // Tying the stated length to the real one keeps the resize and the copy below within the
    // input. Zero is refused too, so a clip without samples can be encoded but does not decode.
    if (dataBytes != in.size() - kHeaderSize || dataBytes % 4 != 0 || dataBytes == 0) {
        return fail("its sample data length does not match the file");
    }

    Clip clip;
    clip.sampleRate = sampleRate;
    clip.loops = Get32(in, 60) != 0;
    clip.samples.resize(dataBytes / 4);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(clip.samples.data(), in.data() + kHeaderSize, dataBytes);
    } else {
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            clip.samples[i] = std::bit_cast<float>(Get32(in, kHeaderSize + 4 * i));
        }
    }
    if (Checksum(clip.samples) != Get64(in, 52)) return fail("its samples are damaged (checksum differs)");
    return {std::move(clip), {}};
}

}  // namespace engine::audio
