// The speaker's square wave and the voice recording, mixed at 44100 Hz.
// Recordings are brought to the output rate with SDL's audio streams, whose
// windowed-sinc resampler keeps the images of the recording's rate well down.
#include "platform/common/sound_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/common/voc.h"

namespace {

enum class EventKind { Speaker, VoiceStart, VoiceStop };

struct Event {
    uint64_t sample;
    EventKind kind;
    double frequency = 0;
    std::vector<uint8_t> blocks;
};

struct Voice {
    bool active = false;
    VocReader reader;
    SDL_AudioStream* stream = nullptr;
    uint32_t streamRate = 0;
    bool decoded = false;        // the reader has ended and the stream is flushed
    std::vector<int16_t> carry;  // output of a stream closed at a change of rate
    size_t carryPos = 0;
};

struct Mixer {
    std::mutex lock;
    uint64_t rendered = 0;
    std::deque<Event> events;
    bool anchored = false;
    uint32_t margin = 0;
    bool haveAnchor = false;
    int64_t offset = 0;  // anchored: event sample = clock sample + offset
    double frequency = 0;
    double phase = 0;  // 0..1 within the square wave's period
    Voice voice;
    uint64_t lastQueued = 0;
    uint64_t queuedCount = 0;
    bool speakerSilentAtEnd = true;  // the speaker is off after the changes queued
};

// Never destroyed: the audio thread and the program's exit handler may
// still use it while static objects go.
Mixer& TheMixer() {
    static Mixer* mixer = new Mixer;
    return *mixer;
}

void CloseStream(Voice& v) {
    if (v.stream != nullptr) SDL_FreeAudioStream(v.stream);
    v.stream = nullptr;
    v.streamRate = 0;
}

void EndVoice(Voice& v) {
    CloseStream(v);
    v.active = false;
    v.decoded = false;
    v.carry.clear();
    v.carryPos = 0;
    v.reader = VocReader{};
}

// Moves what a stream still holds into the carry buffer.
void DrainStream(Voice& v) {
    if (v.stream == nullptr) return;
    SDL_AudioStreamFlush(v.stream);
    if (v.carryPos > 0) {
        v.carry.erase(v.carry.begin(), v.carry.begin() + static_cast<std::ptrdiff_t>(v.carryPos));
        v.carryPos = 0;
    }
    int16_t buffer[1024];
    for (;;) {
        const int got = SDL_AudioStreamGet(v.stream, buffer, sizeof buffer);
        if (got <= 0) break;
        v.carry.insert(v.carry.end(), buffer, buffer + got / 2);
    }
    CloseStream(v);
}

// Adds the voice's next `count` samples to `out`.
void MixVoice(Voice& v, int32_t* out, size_t count) {
    size_t done = 0;
    int16_t buffer[1024];
    while (done < count && v.active) {
        if (v.carryPos < v.carry.size()) {
            const size_t take = std::min(count - done, v.carry.size() - v.carryPos);
            for (size_t i = 0; i < take; ++i) out[done + i] += v.carry[v.carryPos + i];
            v.carryPos += take;
            done += take;
            continue;
        }
        if (v.stream != nullptr) {
            const size_t want = std::min(count - done, sizeof buffer / 2);
            const int got = SDL_AudioStreamGet(v.stream, buffer, static_cast<int>(want * 2));
            if (got > 0) {
                for (int i = 0; i < got / 2; ++i) out[done + static_cast<size_t>(i)] += buffer[i];
                done += static_cast<size_t>(got / 2);
                continue;
            }
        }
        if (v.decoded) {
            EndVoice(v);
            break;
        }
        uint32_t rate = 0;
        const size_t n = VocRead(v.reader, buffer, 512, &rate);
        if (n == 0) {
            if (v.stream != nullptr) SDL_AudioStreamFlush(v.stream);
            v.decoded = true;
            continue;
        }
        if (v.stream == nullptr || rate != v.streamRate) {
            DrainStream(v);
            v.stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, static_cast<int>(rate), AUDIO_S16SYS, 1,
                                          static_cast<int>(kSoundRate));
            if (v.stream == nullptr) {
                EndVoice(v);
                break;
            }
            v.streamRate = rate;
        }
        SDL_AudioStreamPut(v.stream, buffer, static_cast<int>(n * 2));
    }
}

void Apply(Mixer& m, Event& e) {
    switch (e.kind) {
        case EventKind::Speaker: m.frequency = e.frequency; break;
        case EventKind::VoiceStart:
            EndVoice(m.voice);
            VocOpen(m.voice.reader, e.blocks.data(), e.blocks.size());
            m.voice.active = true;
            break;
        case EventKind::VoiceStop: EndVoice(m.voice); break;
    }
}

void Queue(Mixer& m, uint64_t micros, Event e) {
    const uint64_t clockSample = SampleAtMicros(micros);
    const uint64_t last = m.events.empty() ? 0 : m.events.back().sample;
    if (!m.anchored) {
        e.sample = std::max(clockSample, m.rendered);
    } else if (e.kind == EventKind::Speaker) {
        // A tune's steps keep their clock distances; a tune that starts
        // while the speaker is (or will be) silent is anchored afresh.
        if (!m.haveAnchor || m.speakerSilentAtEnd) {
            m.offset = static_cast<int64_t>(m.rendered + m.margin) - static_cast<int64_t>(clockSample);
            m.haveAnchor = true;
        }
        const int64_t placed = static_cast<int64_t>(clockSample) + m.offset;
        e.sample = static_cast<uint64_t>(std::max<int64_t>(placed, static_cast<int64_t>(m.rendered)));
    } else {
        // A recording starts or stops as soon as the device can take it.
        e.sample = m.rendered + m.margin;
    }
    e.sample = std::max(e.sample, last);
    if (e.kind == EventKind::Speaker) m.speakerSilentAtEnd = e.frequency == 0;
    m.lastQueued = e.sample;
    ++m.queuedCount;
    m.events.push_back(std::move(e));
}

}  // namespace

void MixerSetAnchored(bool anchored, uint32_t marginSamples) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    m.anchored = anchored;
    m.margin = marginSamples;
    m.haveAnchor = false;
    m.speakerSilentAtEnd = true;
    m.lastQueued = 0;
}

void MixerSpeaker(uint64_t micros, double frequency) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    Event e{0, EventKind::Speaker, frequency, {}};
    Queue(m, micros, std::move(e));
}

void MixerVoiceStart(uint64_t micros, const uint8_t* blocks, size_t bytes) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    Event e{0, EventKind::VoiceStart, 0, {}};
    if (blocks != nullptr) e.blocks.assign(blocks, blocks + bytes);
    Queue(m, micros, std::move(e));
}

void MixerVoiceStop(uint64_t micros) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    Queue(m, micros, Event{0, EventKind::VoiceStop, 0, {}});
}

bool MixerVoiceBusy() {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    // A start still waiting for its sample counts as playing; so does a
    // recording when the last change queued is not its stop.
    bool busy = m.voice.active;
    for (const Event& e : m.events) {
        if (e.kind == EventKind::VoiceStart) busy = true;
        if (e.kind == EventKind::VoiceStop) busy = false;
    }
    return busy;
}

uint64_t MixerRendered() {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.rendered;
}

void MixerLastQueued(uint64_t* count, uint64_t* sample) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    *count = m.queuedCount;
    *sample = m.lastQueued;
}

void MixerRender(int16_t* out, size_t count) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    int32_t mix[512];
    size_t done = 0;
    while (done < count) {
        while (!m.events.empty() && m.events.front().sample <= m.rendered) {
            Apply(m, m.events.front());
            m.events.pop_front();
        }
        size_t chunk = std::min<size_t>(count - done, sizeof mix / sizeof mix[0]);
        if (!m.events.empty()) chunk = std::min<size_t>(chunk, m.events.front().sample - m.rendered);
        std::fill(mix, mix + chunk, 0);
        if (m.frequency > 0) {
            // One continuous wave: the phase goes on across changes of
            // frequency, so a tune has no clicks between its steps.
            const double step = m.frequency / kSoundRate;
            for (size_t i = 0; i < chunk; ++i) {
                mix[i] += m.phase < 0.5 ? kSpeakerLevel : -kSpeakerLevel;
                m.phase += step;
                m.phase -= static_cast<double>(static_cast<int64_t>(m.phase));
            }
        }
        if (m.voice.active) MixVoice(m.voice, mix, chunk);
        for (size_t i = 0; i < chunk; ++i) out[done + i] = static_cast<int16_t>(std::clamp(mix[i], -32768, 32767));
        done += chunk;
        m.rendered += chunk;
    }
}

void MixerReset() {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    EndVoice(m.voice);
    m.events.clear();
    m.rendered = 0;
    m.frequency = 0;
    m.phase = 0;
    m.haveAnchor = false;
    m.speakerSilentAtEnd = true;
    m.lastQueued = 0;
}
