/*
 * Offers each text to one shared record first; only when keep() returns false does SDL set the
 * system clipboard, whose result then decides the return value.
 */
#include "platform/app/Clipboard.h"

#include <SDL.h>

#include "platform/app/HeadlessRecord.h"

namespace platform {
namespace {
HeadlessRecord& copied() {
    static HeadlessRecord texts;
    return texts;
}
}  // namespace

void Clipboard::setRecording(bool on) { copied().setRecording(on); }

bool Clipboard::setText(const std::string& text) {
    return copied().keep(text) || SDL_SetClipboardText(text.c_str()) == 0;
}

std::vector<std::string> Clipboard::takeCopied() { return copied().take(); }

}  // namespace platform
