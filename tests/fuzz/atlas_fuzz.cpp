// The atlas descriptor and the nine-slice table: any descriptor reads (bad lines skipped with a reason), every
// entry gives its texture and centre without a fault, and a nine-slice grid computed from any numbers keeps its
// cells in order.
#include "FuzzInput.h"

#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/NineSliceImage.h"

#include <cmath>
#include <cstring>

namespace {

bool ordered(const std::array<float, 4>& edges) {
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        if (!(edges[i] <= edges[i + 1])) return false;
    return true;
}

void gridFrom(std::string_view bytes) {
    float numbers[9] = {};
    if (!bytes.empty()) std::memcpy(numbers, bytes.data(), std::min(bytes.size(), sizeof numbers));
    for (float n : numbers)
        if (!std::isfinite(n) || std::fabs(n) > 1e6f) return;
    auto grid = platform::NineSliceGrid::compute(
        numbers[0], numbers[1], {numbers[2], numbers[3], numbers[4], numbers[5]}, numbers[6], numbers[7]);
    if (numbers[0] <= 0 || numbers[1] <= 0 || numbers[6] < 0 || numbers[7] < 0) return;
    fuzz::require(ordered(grid.dstX) && ordered(grid.dstY), "nine-slice cells never overlap or turn inside out");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::text(data, size);
    static auto texture = platform::Texture::fromBitmap(platform::Bitmap(64, 64, 0xFFFFFFFF));
    std::vector<std::string> errors;
    platform::TextureAtlas atlas(texture, std::string(input), &errors);
    for (const auto& name : atlas.getNames()) {
        fuzz::require(atlas.entry(name) != nullptr, "every name has its entry");
        atlas.getTexture(name);
        atlas.getCentre(name);
    }
    gridFrom(input.substr(0, std::min<std::size_t>(input.size(), 36)));
    return 0;
}
