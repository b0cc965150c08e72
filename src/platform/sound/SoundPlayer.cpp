/*
 * Opens the audio device, starts clips on SDL_mixer channels and hands back a SoundChannel for
 * each play. The SoundMixer state is created with the player and shared with those channels.
 * open() sizes the owner table, play() writes a fresh serial into it and close() zeroes it. Plays
 * before open() or after close() are still recorded by name, but make no sound.
 */
#include "platform/sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sound/SoundMixer.h"

namespace platform {
namespace {
constexpr int Channels = 32;  // the race's gallop and gates plus every click of a busy screen
}

double SoundMixer::nowMs() const { return clock ? clock() : double(SDL_GetTicks64()); }

SoundPlayer& SoundPlayer::main() {
    static SoundPlayer player;
    return player;
}

SoundPlayer::SoundPlayer() : mixer_(std::make_shared<SoundMixer>()) {}

SoundPlayer::~SoundPlayer() { close(); }

bool SoundPlayer::open() {
    if (mixer_->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio device: %s\n", Mix_GetError());
        // Undoes the two earlier steps in reverse, so a later open() starts from scratch.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sized by what SDL_mixer really allocated, so the search in play() stays within its channels.
    mixer_->owners.assign(std::size_t(Mix_AllocateChannels(Channels)), 0);
    mixer_->open = true;
    return true;
}

void SoundPlayer::stopAll() {
    if (mixer_->open) Mix_HaltChannel(-1);
}

void SoundPlayer::close() {
    // Lets the destructor run after an explicit close() without shutting SDL's audio down twice.
    if (!mixer_->open) return;
    Mix_HaltChannel(-1);
    std::fill(mixer_->owners.begin(), mixer_->owners.end(), 0);
    mixer_->open = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::isOpen() const { return mixer_->open; }

std::shared_ptr<SoundChannel> SoundPlayer::play(const std::shared_ptr<SoundClip>& clip, int loops, double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    if (!clip) return std::make_shared<SoundChannel>(mixer_, -1, 0, 0, 0, volume);
    // Recorded before the device is looked at, so silent plays are listed too.
    mixer_->played.push_back(clip->name());
    int channel = -1;
    if (mixer_->open && clip->chunk()) {
        // Set the volume before the first sample goes out, so a quiet sound never starts with a blip.
        for (int free = 0; free < int(mixer_->owners.size()); ++free) {
            if (Mix_Playing(free)) continue;
            // Scales to SDL_mixer's range of 0 to 128: 0.5 becomes 64.
            Mix_Volume(free, int(std::lround(volume * MIX_MAX_VOLUME)));
            channel = Mix_PlayChannel(free, clip->chunk(), loops);
            break;
        }
    }
    // Serial 0 means no mixer channel was taken: no device, no chunk, all channels busy or a
    // failed start. Real serials begin at 1.
    std::uint64_t serial = 0;
    if (channel >= 0) {
        serial = mixer_->nextSerial++;
        mixer_->owners[std::size_t(channel)] = serial;
    }
    return std::make_shared<SoundChannel>(mixer_, channel, serial, clip->lengthMs(), loops, volume);
}

std::vector<std::string> SoundPlayer::takePlayed() {
    std::vector<std::string> out;
    out.swap(mixer_->played);
    return out;
}

void SoundPlayer::setClock(std::function<double()> nowMs) { mixer_->clock = std::move(nowMs); }

}  // namespace platform
