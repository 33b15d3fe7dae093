#pragma once

namespace gw {

// Where the mixer's output goes: a sound device, or nowhere at the pace of
// real time. Both drive the same AudioMixer state.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* backendName() const = 0;
    // Once a frame on the main thread, with the real time since start.
    virtual void tick(double realSeconds) {}
};

}  // namespace gw
