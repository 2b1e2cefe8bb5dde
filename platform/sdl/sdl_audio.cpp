// SDL audio output: the device's callback takes the mixer's next samples.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/common/sound_mixer.h"

namespace {

constexpr uint16_t kDeviceBufferSamples = 512;

// SDL asks for `length` bytes; with 16-bit mono samples that is length / 2 samples, rendered
// straight into its buffer.
void Callback(void*, Uint8* stream, int length) {
    MixerRender(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2);
}

}  // namespace

bool SdlAudioOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kSoundRate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // SdlAudioMarginSamples reports this same buffer size.
    want.samples = kDeviceBufferSamples;
    want.callback = Callback;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // On failure the audio subsystem is shut again, so nothing stays half open.
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Unpauses the device; SDL does not call Callback before this.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

uint32_t SdlAudioMarginSamples() { return kDeviceBufferSamples; }
