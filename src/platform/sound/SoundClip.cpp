#include "platform/sound/SoundClip.h"

#include <SDL_mixer.h>

#include <cstdio>

namespace platform {

std::shared_ptr<SoundClip> SoundClip::load(const std::filesystem::path& file, std::string name) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return std::make_shared<SoundClip>(std::move(name), nullptr, 0);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        std::fprintf(stderr, "sound %s could not be loaded: %s\n", name.c_str(), Mix_GetError());
        return nullptr;
    }
    // The chunk holds samples in the device's format, so its length follows from that format.
    double frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    double lengthMs = frameBytes > 0 && frequency > 0 ? chunk->alen / frameBytes * 1000.0 / frequency : 0;
    return std::make_shared<SoundClip>(std::move(name), chunk, lengthMs);
}

SoundClip::SoundClip(std::string name, Mix_Chunk* chunk, double lengthMs)
    : name_(std::move(name)), chunk_(chunk), lengthMs_(lengthMs) {}

SoundClip::~SoundClip() {
    if (chunk_) Mix_FreeChunk(chunk_);  // halts any channel still playing it first
}

}  // namespace platform
