#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/Numbers.h"

namespace platform {
class Container;
class DisplayObject;
class Texture;
class VectorArt;
struct NetworkInterface;
}  // namespace platform

namespace sendrix {

class Game;

// The shell's shared helpers. The number and text rules come from Numbers (records use them too), so
// Utils::toNumber and the rest read as before.
class Utils : public Numbers {
public:
    // The art drawn into a texture, fitted inside nWidth by nHeight (each used only when above 0; a height
    // alone keeps the art's own size). The texture does not keep the pixels: after a lost graphics context
    // it comes back empty, which the dialog icons that use it can live with.
    static std::shared_ptr<platform::Texture> drawToTexture(const platform::VectorArt& art, double nWidth = 0,
                                                            double nHeight = 0);
    // Shrinks a label (both axes) so that it takes at most 95 % of the width; a label that fits is left alone.
    static void fitText(platform::DisplayObject& label, double width);

    // The hardware addresses of the device's network interfaces, joined by ","; empty where none are known.
    static std::string getMacAddresses();
    static std::string getMacAddresses(const std::vector<platform::NetworkInterface>& interfaces);

    // The application object, set once at start-up; null before.
    static void setGameRoot(Game* game);
    static Game* getGameRoot();

    // Takes every child out of the container without disposing it; a null container is fine.
    static void removeChildren(platform::Container* container);

    // The developer timing log: only developer builds fill it (start-up passes Config's isDev here).
    static void setTimeLogEnabled(bool enabled);
    static void timeLogStart();
    static void timeLogUpdate(const std::string& title);
    static std::string timeLogOutput();
    // The clock the log reads, in milliseconds (tests set their own; null goes back to getTime).
    static void setTimeLogClock(double (*nowMs)());

private:
    static Game* gameRoot_;
    static bool timeLogEnabled_;
    static double (*timeLogClock_)();
    static double timer_;
    static std::string timerSummary_;
};

}  // namespace sendrix
