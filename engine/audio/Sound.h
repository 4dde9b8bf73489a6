#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded audio: interleaved signed 16-bit samples at a sample rate, one or two channels.
struct Sound {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Duration() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

} // namespace engine
