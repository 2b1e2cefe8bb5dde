// The speaker, the Sound Blaster card and its CT-VOICE driver functions on
// the virtual PC. Changes go to the mixer stamped with the program clock.
#include "platform/sound.h"

#include "platform/common/backend.h"
#include "platform/common/machine.h"
#include "platform/common/sound_clock.h"
#include "platform/common/sound_mixer.h"
#include "platform/headless/sound_capture.h"
#include "platform/sdl/sdl_audio.h"

namespace {

// The speaker's divisor and gate, the voice port and interrupt checked by VoiceInitialise, the
// program's status word, and a latch that makes the output choice only once.
struct SoundCard {
    uint16_t divisor = 0;
    bool gate = false;
    uint16_t port = 0x220;
    uint16_t irq = 7;
    bool initialised = false;
    uint16_t* status = nullptr;
    bool outputChosen = false;
    bool onDevice = false;
    bool headless = false;
};

SoundCard card;

// Runs on the first sound only. The headless back end never opens a device. Otherwise SDL audio is
// tried, and only on success does the mixer anchor events with the device's margin.
void ChooseOutput() {
    if (card.outputChosen) return;
    card.outputChosen = true;
    card.headless = &ActiveBackend() == &HeadlessBackend();
    card.onDevice = !card.headless && SdlAudioOpen();
    MixerSetAnchored(card.onDevice, card.onDevice ? SdlAudioMarginSamples() : 0);
}

uint64_t Now() { return TheMachine().clockMicros; }

void SpeakerChanged() {
    ChooseOutput();
    SoundClockMoved();
    // Gate off gives 0, which is silence. Divisor 0 counts as 65536, which gives the lowest tone.
    const double frequency =
        card.gate ? static_cast<double>(kTimerClockHz) / (card.divisor == 0 ? 65536 : card.divisor) : 0;
    MixerSpeaker(Now(), frequency);
}

// Accepts 220h, 240h, 260h and 280h only.
bool PortAllowed(uint16_t port) { return port >= 0x220 && port <= 0x280 && (port - 0x220) % 0x20 == 0; }
bool InterruptAllowed(uint16_t irq) { return irq == 2 || irq == 3 || irq == 5 || irq == 7 || irq == 10; }

}  // namespace

bool SoundOnDevice() { return card.onDevice; }

void SoundClockMoved() {
    if (!card.outputChosen) return;
    if (!card.onDevice) {
        // With no device, the program clock drives rendering: samples are made up to the clock's
        // sample.
        const uint64_t target = SampleAtMicros(Now());
        const uint64_t rendered = MixerRendered();
        if (target < rendered) {
            // The clock was set back (a new session in a test process).
            MixerReset();
            CaptureReset();
        } else if (target > rendered) {
            CaptureRender(target - rendered, card.headless);
        }
    }
    // The status word drops to 0 only when the mixer has no voice playing and no start queued.
    if (card.status != nullptr && *card.status != 0 && !MixerVoiceBusy()) *card.status = 0;
}

void SpeakerSetDivisor(uint16_t divisor) {
    // A new divisor while the gate is closed is only stored, and it takes effect when the gate
    // opens.
    if (divisor == card.divisor) return;
    card.divisor = divisor;
    if (card.gate) SpeakerChanged();
}

void SpeakerGate(bool on) {
    if (on == card.gate) return;
    card.gate = on;
    SpeakerChanged();
}

void VoiceSetPort(uint16_t port) { card.port = port; }
void VoiceSetInterrupt(uint16_t irq) { card.irq = irq; }

uint8_t VoiceInitialise() {
    // Returns 0 on success and 1 when the port or interrupt is refused. Start and stop do nothing
    // until a call here succeeds.
    card.initialised = PortAllowed(card.port) && InterruptAllowed(card.irq);
    return card.initialised ? 0 : 1;
}

void VoiceSetStatusWord(uint16_t* word) {
    card.status = word;
    if (word != nullptr) *word = 0;
}

void VoiceStartOutput(const uint8_t* blocks, size_t bytes) {
    if (!card.initialised) return;
    ChooseOutput();
    SoundClockMoved();
    MixerVoiceStart(Now(), blocks, bytes);
    // Reads FFFFh while playing; SoundClockMoved clears it once the recording ends.
    if (card.status != nullptr) *card.status = 0xFFFF;
}

void VoiceStopOutput() {
    if (!card.initialised) return;
    ChooseOutput();
    SoundClockMoved();
    MixerVoiceStop(Now());
    if (card.status != nullptr) *card.status = 0;
}

void VoiceTerminate() {
    // Stops before forgetting the status pointer, so the program's word is left at 0.
    if (card.initialised) VoiceStopOutput();
    card.initialised = false;
    card.status = nullptr;
}
