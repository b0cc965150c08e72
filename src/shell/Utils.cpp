/*
 * Gathers separate helpers: scaling art into a texture, shrinking labels, listing hardware
 * addresses, holding the game pointer, emptying containers and timing steps. Only the game pointer
 * and the time log keep state between calls, in statics. For the time log, enable it first, then
 * start it and update it after each step; start and update do nothing while it is off.
 */
#include "shell/Utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/scene/Container.h"
#include "platform/app/Device.h"
#include "platform/scene/DisplayObject.h"
#include "platform/render/Texture.h"
#include "platform/art/VectorArt.h"

namespace sendrix {

// A plain pointer that owns nothing, so whoever sets it must keep the game alive or set it back to
// null.
Game* Utils::gameRoot_ = nullptr;
bool Utils::timeLogEnabled_ = false;
double (*Utils::timeLogClock_)() = nullptr;
double Utils::timer_ = 0;
std::string Utils::timerSummary_;

// Fits the art into the box with its proportions kept, by taking the smaller of the two ratios.
// Art of 200 by 100 in a box of 100 by 20 gives 0.5 and 0.2, so the result is 40 by 20. Smaller
// art is enlarged the same way.
std::shared_ptr<platform::Texture> Utils::drawToTexture(const platform::VectorArt& art, double nWidth, double nHeight) {
    double w = art.width(), h = art.height();
    double s = nWidth > 0 && w > 0 ? nWidth / w : 0;
    if (nHeight > 0 && h > 0 && nHeight / h < s) s = nHeight / h;
    if (s == 0) s = 1;
    // Cut to whole pixels, and never past what a texture may hold (the art's rasteriser caps it too).
    auto pixels = [](double size) { return int(std::clamp(std::floor(size), 0.0, 16384.0)); };
    // Scaling a copy leaves the caller's art as it was.
    platform::VectorArt scaled = art;
    scaled.setScale(art.scaleX() * s, art.scaleY() * s);
    return platform::Texture::fromBitmap(scaled.rasterize(pixels(w * s), pixels(h * s)), 1, false);
}

// Only ever shrinks, and keeps a margin of 5 percent: for a width of 200 the target is 190, so a
// label 380 wide is halved in both directions.
void Utils::fitText(platform::DisplayObject& label, double width) {
    double target = width * 0.95;
    double current = label.width();
    // Written as negated comparisons so that a NaN width also returns here and never reaches the
    // scale.
    if (!(current > target) || !(target > 0)) return;
    double factor = target / current;
    label.setScaleX(float(label.scaleX() * factor));
    label.setScaleY(float(label.scaleY() * factor));
}

std::string Utils::getMacAddresses() { return getMacAddresses(platform::Device::networkInterfaces()); }

std::string Utils::getMacAddresses(const std::vector<platform::NetworkInterface>& interfaces) {
    std::string joined;
    for (const auto& i : interfaces) {
        // Skipped before the comma is added, so an interface without an address leaves no empty
        // entry in the list.
        if (i.hardwareAddress.empty()) continue;
        if (!joined.empty()) joined += ",";
        joined += i.hardwareAddress;
    }
    return joined;
}

void Utils::setGameRoot(Game* game) { gameRoot_ = game; }

Game* Utils::getGameRoot() { return gameRoot_; }

void Utils::removeChildren(platform::Container* container) {
    if (!container) return;
    while (container->numChildren() > 0) container->removeAt(0);
}

void Utils::setTimeLogEnabled(bool enabled) { timeLogEnabled_ = enabled; }

void Utils::setTimeLogClock(double (*nowMs)()) { timeLogClock_ = nowMs; }

void Utils::timeLogStart() {
    if (!timeLogEnabled_) return;
    timer_ = timeLogClock_ ? timeLogClock_() : getTime(false);
    timerSummary_ = "Begin";
}

// Each entry gives the time since the previous one, not since the start: clock readings of 100,
// 130 and 180 are logged as 30 and 50.
void Utils::timeLogUpdate(const std::string& title) {
    if (!timeLogEnabled_) return;
    double now = timeLogClock_ ? timeLogClock_() : getTime(false);
    timerSummary_ += title + " " + numberToText(now - timer_) + "\n";
    timer_ = now;
}

std::string Utils::timeLogOutput() { return timerSummary_; }

}  // namespace sendrix
