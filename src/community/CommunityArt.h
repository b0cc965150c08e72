#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
}  // namespace platform

namespace sendrix {

// The community pages' own art, drawn from the packaged vector art at the size a page asks for (stretched to
// it: the pieces are frames and boards whose middles carry no detail). Nothing when the art is missing.
class CommunityArt {
public:
    // The plate under a leaderboard podium place, its rim in gold, silver or bronze (place 0, 1, 2).
    static std::shared_ptr<platform::Image> podiumPlate(int place, float width, float height);
    // The shoutbox's notice board, framing the lines.
    static std::shared_ptr<platform::Image> board(float width, float height);
    // The framed card the syndicate pages set their content on.
    static std::shared_ptr<platform::Image> syndicateCard(float width, float height);

private:
    static std::shared_ptr<platform::Image> stretched(const std::string& name, float width, float height,
                                                      std::uint32_t rimColour = 0);
};

}  // namespace sendrix
