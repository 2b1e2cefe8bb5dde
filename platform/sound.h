// Sound of the virtual PC: the PC speaker (the programmable timer's channel
// 2 and the speaker gate at port 61h) and a Sound Blaster card with the
// functions of its CT-VOICE driver, which the virtual PC provides itself.
//
// Sound follows the program's clock: a change made at a moment of the
// clock is heard at that moment of the output, so a tune timed with
// DelayMilliseconds plays at its own pace. Without an audio device the
// sounds are silent and everything else goes on as usual.
#pragma once
#include <cstddef>
#include <cstdint>

// The programmable timer's input clock in hertz.
constexpr uint32_t kTimerClockHz = 1193182;

// Timer channel 2 counter (ports 42h/43h): the speaker's square wave runs
// at kTimerClockHz / divisor (0 counts as 65536).
void SpeakerSetDivisor(uint16_t divisor);
// Port 61h bits 0 and 1: the speaker sounds while the gate is on.
void SpeakerGate(bool on);

// CT-VOICE driver functions.
// Function 1: the card's base I/O port.
void VoiceSetPort(uint16_t port);
// Function 2: the card's interrupt.
void VoiceSetInterrupt(uint16_t irq);
// Function 3: initialises the card. 0 on success; non-zero when the port or
// the interrupt is not one a Sound Blaster can be set to (ports 220h to
// 280h in steps of 20h, interrupts 2, 3, 5, 7 and 10).
uint8_t VoiceInitialise();
// Function 5: the status word, non-zero exactly while a recording plays.
// The driver writes it (at service points, as its interrupt would).
void VoiceSetStatusWord(uint16_t* word);
// Function 6: starts playing the voice blocks at `blocks` (the first data
// block of a voice file; `bytes` is how far the buffer reaches from there)
// in the background and returns at once.
void VoiceStartOutput(const uint8_t* blocks, size_t bytes);
// Function 8: stops the playback.
void VoiceStopOutput();
// Function 9: ends the use of the card.
void VoiceTerminate();
