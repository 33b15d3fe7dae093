/*
 * Makes 16-bit PCM clips from float or integer samples and writes them out as WAV files. create()
 * quantises its floats and passes them to fromPcm(), which checks the format and trims the data to
 * whole frames. A rejected format gives an empty clip with the default rate and channel count, not
 * a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace gw {

std::shared_ptr<AudioClip> AudioClip::fromPcm(std::string name, int sampleRate, int channels, std::vector<int16_t> pcm) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Log::errorf("Audio clip '{}': unsupported format ({} Hz, {} channels); left silent", c->name, sampleRate, channels);
        return c;
    }
    c->sampleRate = sampleRate;
    c->channels = channels;
    c->pcm = std::move(pcm);
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    c->pcm.resize(c->pcm.size() - c->pcm.size() % size_t(channels));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int sampleRate, int channels, const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), quantize);
    return fromPcm(std::move(name), sampleRate, channels, std::move(pcm));
}

// Clamping comes first because 1.5 would scale to about 49151, too large for 16 bits. An input of
// 0.5 gives 16383.5, rounded to 16384.
int16_t AudioClip::quantize(float sample) { return int16_t(std::lround(std::clamp(sample, -1.f, 1.f) * kFullScale)); }

namespace {

void put16(std::ofstream& f, uint16_t v) {
    // WAV wants the low byte first, so the bytes are split by hand, whatever the machine's own
    // order.
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
    put16(f, uint16_t(v & 0xffff));
    put16(f, uint16_t(v >> 16));
}

}  // namespace

bool AudioClip::saveWav(const std::filesystem::path& path) const {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        Log::errorf("Audio clip '{}': cannot write {}", name, path.string());
        return false;
    }
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8, plus the data.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, uint16_t(channels));
    put32(f, uint32_t(sampleRate));
    // Bytes per second: 48000 Hz stereo gives 192000.
    put32(f, uint32_t(sampleRate * channels * 2));
    put16(f, uint16_t(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (int16_t s : pcm) put16(f, uint16_t(s));
    if (!f) {
        Log::errorf("Audio clip '{}': writing {} failed", name, path.string());
        return false;
    }
    return true;
}

}  // namespace gw
