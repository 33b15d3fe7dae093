#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw {

// Decoded sound: float PCM in [-1, 1], mono or interleaved stereo.
class AudioClip {
public:
    std::string name;
    int sampleRate = 48000;
    int channels = 1;
    std::vector<float> data;

    static std::shared_ptr<AudioClip> create(std::string name, int sampleRate, int channels, std::vector<float> data);

    int frames() const { return channels > 0 ? int(data.size()) / channels : 0; }
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.f; }
    // 16-bit PCM; false (and a logged error) when the file cannot be written.
    bool saveWav(const std::filesystem::path& path) const;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace gw
