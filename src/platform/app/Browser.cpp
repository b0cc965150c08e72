/*
 * Offers each address to one shared record first; SDL opens it only when keep() returns false, so
 * a kept address never reaches the system.
 */
#include "platform/app/Browser.h"

#include <SDL.h>

#include "platform/app/HeadlessRecord.h"

namespace platform {
namespace {
HeadlessRecord& opened() {
    static HeadlessRecord urls;
    return urls;
}
}  // namespace

void Browser::setRecording(bool on) { opened().setRecording(on); }

bool Browser::open(const std::string& url) { return opened().keep(url) || SDL_OpenURL(url.c_str()) == 0; }

std::vector<std::string> Browser::takeOpened() { return opened().take(); }

}  // namespace platform
