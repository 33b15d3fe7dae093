#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace gw {

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int sampleRate, int channels, std::vector<float> data) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Log::errorf("Audio clip '{}': unsupported format ({} Hz, {} channels); left silent", c->name, sampleRate, channels);
        return c;
    }
    c->sampleRate = sampleRate;
    c->channels = channels;
    c->data = std::move(data);
    c->data.resize(c->data.size() - c->data.size() % size_t(channels));
    return c;
}

namespace {

void put16(std::ofstream& f, uint16_t v) {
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
    const uint32_t bytes = uint32_t(data.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, uint16_t(channels));
    put32(f, uint32_t(sampleRate));
    put32(f, uint32_t(sampleRate * channels * 2));
    put16(f, uint16_t(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float s : data) put16(f, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
    if (!f) {
        Log::errorf("Audio clip '{}': writing {} failed", name, path.string());
        return false;
    }
    return true;
}

}  // namespace gw
