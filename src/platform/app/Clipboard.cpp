#include "platform/app/Clipboard.h"

#include <SDL.h>

namespace platform {
namespace {
bool recording = false;
std::vector<std::string>& copied() {
    static std::vector<std::string> texts;
    return texts;
}
}  // namespace

void Clipboard::setRecording(bool on) { recording = on; }

bool Clipboard::setText(const std::string& text) {
    if (recording) {
        copied().push_back(text);
        return true;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::vector<std::string> Clipboard::takeCopied() {
    std::vector<std::string> out;
    out.swap(copied());
    return out;
}

}  // namespace platform
