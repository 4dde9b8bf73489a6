/*
 * Opens SDL's default audio device and lets SDL pull sound from it: SDL's audio thread calls Fill,
 * which has the mixer write straight into the device's buffer. Other threads start and stop voices
 * through the base class, so both sides meet only in the mixer. Playback begins once Open has
 * filled in the object.
 */
#include "engine/audio/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;

} // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(const std::string& driver) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No hay dispositivo de audio: ") + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Fill;
    // A raw pointer will do: the destructor closes the device before the mixer it leads to is
    // destroyed.
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device_ == 0) {
        Log::Warning(std::string("No se pudo abrir el dispositivo de audio: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    // SDL opens a device paused; Fill is first called after this.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for the audio thread, so the mixer is not used after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // A frame is two 4-byte floats, so 8192 bytes are 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
    output.mixer_.Mix(reinterpret_cast<float*>(stream), frames, kRate, kChannels);
}

} // namespace engine
