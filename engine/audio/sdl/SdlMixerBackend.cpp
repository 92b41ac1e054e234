/*
 * Plays voices on SDL_mixer channels. Start gets a chunk from the cache, takes a channel from
 * FreeChannel and ties voice and channel together in two tables, m_voiceChannel by voice and
 * m_channelVoice by channel, which have to change together. A channel stops by itself when its
 * clip ends; Update then clears both tables. MeasureMix runs on SDL's audio thread while the other
 * methods run on their caller's, so the two sides share its totals through atomics.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include "engine/assets/AssetTypes.h"
#include "engine/audio/sdl/PitchedSamples.h"
#include "engine/debug/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace varno::engine::sdl {
namespace {

constexpr int kFrequency = 44100;
// At 44100 Hz a buffer of 1024 frames lasts about 23 ms. A larger one delays the start of sounds,
// a smaller one leaves less time to mix.
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Opens the mixer on the current driver; the SDL error when it does not open.
bool OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        // Undoes the successful init above, so that a later attempt initialises audio afresh and
        // can choose another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Rounds to hundredths so that nearly equal pitches share one resampled copy: 1.254 and 1.25 both
// give 125.
int PitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 100.0f)); }

}  // namespace

std::shared_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    std::shared_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    std::string deviceError;
    if (!OpenMixer(deviceError)) {
        // SDL reads this hint when its audio subsystem starts, so it has to be set before the
        // second attempt.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string dummyError;
        if (!OpenMixer(dummyError)) {
            error = deviceError + "; the dummy driver: " + dummyError;
            return nullptr;
        }
        backend->m_deviceError = deviceError.empty() ? "no device" : deviceError;
    }
    // From here the destructor has a mixer to close. When both attempts failed, the flag is still
    // false and the destructor leaves SDL alone.
    backend->m_open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->m_driver = driver ? driver : "unknown";
    Uint16 format = 0;
    // The device may settle on values other than those requested, so resampling and measuring use
    // what is read back here.
    Mix_QuerySpec(&backend->m_frequency, &format, &backend->m_outputChannels);
    backend->m_sixteenBit = format == AUDIO_S16SYS;
    backend->m_channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    // Hooked up last, because the audio thread may call MeasureMix at once and it reads
    // m_sixteenBit. The raw pointer stays valid until the destructor removes the hook.
    Mix_SetPostMix(&SdlMixerBackend::MeasureMix, backend.get());
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!m_open) return;
    // Playback and the hook stop before the chunks are freed, as the audio thread reads both the
    // chunks and this object.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [key, pitched] : m_pitched)
        if (pitched.chunk) Mix_FreeChunk(pitched.chunk);
    for (auto& [file, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last part of SDL still in use lets SDL go entirely (its error buffers, its hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlMixerBackend::Start(const VoiceStart& voice) {
    if (!voice.clip) return false;
    Mix_Chunk* chunk = Chunk(voice.clip->file, voice.pitch, voice.clip->name);
    if (!chunk) return false;
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("Audio: every one of {} mixer channels is busy; '{}' is not played", kMostChannels, voice.clip->name);
        return false;
    }
    // The volume goes first, so the channel's first samples are not mixed at the last voice's.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A loop count of -1 repeats until the channel is halted; 0 plays the clip once.
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Warning("Audio: '{}' cannot be played: {}", voice.clip->name, Mix_GetError());
        return false;
    }
    // Recorded only after playback has started, so a failed start leaves the channel free. Since 0
    // marks a free channel, the scheme relies on voice ids other than 0.
    m_channelVoice[static_cast<std::size_t>(channel)] = voice.id;
    m_voiceChannel[voice.id] = channel;
    return true;
}

void SdlMixerBackend::Stop(VoiceId voice, double) {
    auto it = m_voiceChannel.find(voice);
    if (it == m_voiceChannel.end()) return;
    const int channel = it->second;
    if (m_channelVoice[static_cast<std::size_t>(channel)] == voice) {
        Mix_HaltChannel(channel);
        m_channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
    m_voiceChannel.erase(it);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    auto it = m_voiceChannel.find(voice);
    if (it == m_voiceChannel.end()) return;
    // A volume of 0.8 becomes 102 of the mixer's 128 steps.
    Mix_Volume(it->second, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Asks the mixer as well as the tables, so a finished voice reads as ended even before Update has
// removed it.
bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voiceChannel.find(voice);
    return it != m_voiceChannel.end() && m_channelVoice[static_cast<std::size_t>(it->second)] == voice &&
           Mix_Playing(it->second) != 0;
}

void SdlMixerBackend::Update(double) {
    std::erase_if(m_voiceChannel, [this](const auto& entry) {
        const auto channel = static_cast<std::size_t>(entry.second);
        if (m_channelVoice[channel] == entry.first && Mix_Playing(entry.second)) return false;
        if (m_channelVoice[channel] == entry.first) m_channelVoice[channel] = 0;
        return true;
    });
}

// Finds an idle channel, or adds channels when there is none: 32, 64, 128, then 256. Returns -1
// when no more can be had.
int SdlMixerBackend::FreeChannel() {
    for (std::size_t c = 0; c < m_channelVoice.size(); ++c)
        if (m_channelVoice[c] == 0 && !Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    // A voice that has ended but was not reaped yet leaves its channel free too.
    for (std::size_t c = 0; c < m_channelVoice.size(); ++c)
        if (!Mix_Playing(static_cast<int>(c))) {
            // The finished voice's entry has to go with its channel, or its id would still point
            // here once the next voice plays.
            m_voiceChannel.erase(m_channelVoice[c]);
            m_channelVoice[c] = 0;
            return static_cast<int>(c);
        }
    const int now = static_cast<int>(m_channelVoice.size());
    if (now >= kMostChannels) return -1;
    const int grown = Mix_AllocateChannels(std::min(now * 2, kMostChannels));
    m_channelVoice.resize(static_cast<std::size_t>(grown), 0);
    // The old count is the index of the first added channel.
    return grown > now ? now : -1;
}

// Looks for the decoded file first and then, for another pitch, for its resampled copy. A failed
// decode is kept as nullptr, so the file is not tried again. The chunks belong to this backend,
// and callers must not free them.
Mix_Chunk* SdlMixerBackend::Chunk(const std::filesystem::path& file, float pitch, const std::string& clip) {
    auto decoded = m_chunks.find(file);
    if (decoded == m_chunks.end()) {
        // The file is closed here, not by the mixer: SDL_mixer 2.6 leaves it open when decoding fails.
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(source, 0);
            SDL_RWclose(source);
        }
        if (!chunk) Log::Warning("Audio clip '{}' ({}) cannot be played: {}", clip, file.string(), Mix_GetError());
        decoded = m_chunks.emplace(file, chunk).first;
    }
    Mix_Chunk* base = decoded->second;
    const int key = PitchKey(pitch);
    // Pitches that round to 1.00 need no copy. With a device format other than 16-bit the clip
    // plays at its own pitch, because PitchedSamples reads only 16-bit samples.
    if (!base || key == 100 || !m_sixteenBit) return base;

    auto& pitched = m_pitched[{file, key}];
    if (!pitched.chunk) {
        // The mixer decoded the clip into the device's format: 16-bit frames of its channels.
        std::span<const std::int16_t> frames(reinterpret_cast<const std::int16_t*>(base->abuf),
                                             base->alen / sizeof(std::int16_t));
        pitched.samples = PitchedSamples(frames, m_outputChannels, static_cast<float>(key) / 100.0f);
        // A pitch that rounds to zero, or one so high that no frame is left, falls back to the
        // unpitched clip.
        if (pitched.samples.empty()) return base;
        // The mixer does not copy these samples; the chunk points into the vector. The map keeps
        // its elements in place, and the vector must not be changed while the chunk exists.
        pitched.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                          static_cast<Uint32>(pitched.samples.size() * sizeof(std::int16_t)));
    }
    return pitched.chunk ? pitched.chunk : base;
}

void SdlMixerBackend::MeasureMix(void* self, std::uint8_t* stream, int length) {
    auto& backend = *static_cast<SdlMixerBackend*>(self);
    if (!backend.m_sixteenBit) return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(std::int16_t));
    int loudest = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    backend.m_samplesMixed.fetch_add(static_cast<std::uint64_t>(count), std::memory_order_relaxed);
    int seen = backend.m_loudest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once the stored peak is at least as loud
    // as this buffer's.
    while (loudest > seen && !backend.m_loudest.compare_exchange_weak(seen, loudest, std::memory_order_relaxed)) {
    }
}

double SdlMixerBackend::SecondsMixed() const {
    if (m_frequency <= 0 || m_outputChannels <= 0) return 0.0;
    // The count covers the samples of all channels: 1764000 samples in stereo at 44100 Hz are 20
    // s.
    return static_cast<double>(m_samplesMixed.load(std::memory_order_relaxed)) / m_outputChannels / m_frequency;
}

float SdlMixerBackend::LoudestMixed() const {
    return static_cast<float>(m_loudest.load(std::memory_order_relaxed)) / 32768.0f;
}

}  // namespace varno::engine::sdl
