#include "platform/app/Browser.h"

#include <SDL.h>

namespace platform {
namespace {
bool recording = false;
std::vector<std::string>& opened() {
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

void Browser::setRecording(bool on) { recording = on; }

bool Browser::open(const std::string& url) {
    if (recording) {
        opened().push_back(url);
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

std::vector<std::string> Browser::takeOpened() {
    std::vector<std::string> out;
    out.swap(opened());
    return out;
}

}  // namespace platform
