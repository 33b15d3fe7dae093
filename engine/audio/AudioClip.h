#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw {

// Decoded sound: 16-bit PCM, mono or interleaved stereo. Sixteen bits is
// what a sound device and a WAV file take, at half the memory of floats.
class AudioClip {
public:
    static constexpr float kFullScale = 32767.f;

    std::string name;
    int sampleRate = 48000;
    int channels = 1;
    std::vector<int16_t> pcm;

    // From float samples in [-1, 1]; louder ones are clipped to full scale.
    static std::shared_ptr<AudioClip> create(std::string name, int sampleRate, int channels, const std::vector<float>& samples);
    static std::shared_ptr<AudioClip> fromPcm(std::string name, int sampleRate, int channels, std::vector<int16_t> pcm);
    static int16_t quantize(float sample);

    // Sample i (of the interleaved data) in [-1, 1].
    float sample(size_t i) const { return float(pcm[i]) / kFullScale; }
    int frames() const { return channels > 0 ? int(pcm.size()) / channels : 0; }
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.f; }
    // 16-bit PCM; false (and a logged error) when the file cannot be written.
    bool saveWav(const std::filesystem::path& path) const;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace gw
