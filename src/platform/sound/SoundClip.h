#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

// A sound decoded once from a packaged OGG or WAV file; any number of channels may play it at once.
// Load it after SoundPlayer::open(); without an audio device it loads as a silent clip of length 0.
class SoundClip {
public:
    static std::shared_ptr<SoundClip> load(const std::filesystem::path& file, std::string name);
    SoundClip(std::string name, Mix_Chunk* chunk, double lengthMs);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    const std::string& name() const { return name_; }
    double lengthMs() const { return lengthMs_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    double lengthMs_ = 0;
};

}  // namespace platform
