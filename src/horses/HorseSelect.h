#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sendrix {

class HorseData;

// Not built yet: the horse picker (it lists the horses handed in and calls the handler with the chosen id).
class HorseSelect {
public:
    using Handler = std::function<void(double nHorseID)>;

    static inline bool onStage = false;

    static void init(std::vector<HorseData*> horses, Handler handler, const std::string& mode = "RaceEntry",
                     const std::string& title = "", const std::string& subtitle = "") {
        (void)horses, (void)handler, (void)mode, (void)title, (void)subtitle;
    }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
