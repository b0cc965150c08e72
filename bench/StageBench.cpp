// Frame time of a synthetic scene through the display list on SDL's software renderer, beside the same
// pictures drawn with plain SDL calls, at 1280x720. Prints figures; asserts nothing.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/scene/FrameClip.h"
#include "platform/anim/FrameClock.h"
#include "platform/scene/Image.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/scene/Stage.h"
#include "platform/render/TextureAtlas.h"

using namespace platform;

namespace {

constexpr int Width = 1280, Height = 720, Images = 300, Clips = 6, ClipFrames = 8, Frames = 200;
// The atlas is 512 pixels wide, so a row holds 16 cells; the descriptor and the plain draws rely
// on the same grid.
constexpr int Cell = 32;

// An atlas of 16x16 cells of 32 pixels: one per image picture and clip frame, and a panel skin.
Bitmap atlasPixels() {
    Bitmap b(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // Cells are numbered row by row: pixel (70, 40) lies in column 2 of row 1, which is
            // cell 18.
            int cell = (y / Cell) * 16 + x / Cell;
            bool edge = x % Cell < 2 || y % Cell < 2;
            // High cell numbers push the sum past 24 bits, and the mask keeps that overflow out of
            // the byte where alpha goes.
            std::uint32_t rgb = edge ? 0x202020 : (0x3050A0u + std::uint32_t(cell) * 0x0A0703u) & 0xFFFFFF;
            // Pixels within about 14 of the cell's middle are opaque and the rest are at alpha
            // 160, so each picture costs the renderer both kinds of pixel.
            std::uint32_t a = (x % Cell - 16) * (x % Cell - 16) + (y % Cell - 16) * (y % Cell - 16) < 200 ? 255 : 160;
            b.at(x, y) = (a << 24) | rgb;
        }
    return b;
}

// Each line gives a name, then x, y, width and height in the atlas. Pictures fill the top four
// rows (pic17 sits at 32, 32), clip frames lie at y 128 and the panel at y 256. The panel's centre
// of 48 by 48 starts 24 pixels in, leaving a border of 24 on each side.
std::string descriptor() {
    std::string d;
    for (int i = 0; i < 64; ++i)
        d += "pic" + std::to_string(i) + " " + std::to_string((i % 16) * Cell) + " " + std::to_string((i / 16) * Cell) +
            " 32 32\n";
    for (int i = 0; i < ClipFrames; ++i)
        d += "run" + std::to_string(i) + " " + std::to_string(i * Cell) + " 128 32 32\n";
    d += "panel 0 256 96 96 centre 24 24 48 48\n";
    return d;
}

struct Placed {
    SDL_Rect src, dst;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    SDL_Init(0);
    auto backend = std::make_shared<SdlRenderBackend>(Width, Height);
    auto stage = std::make_shared<Stage>(backend, Width, Height);
    Bitmap pixels = atlasPixels();
    TextureAtlas atlas(Texture::fromBitmap(pixels), descriptor());

    // Filled in the same order as the stage, so overlapping pictures cover each other alike in
    // both runs.
    std::vector<Placed> plain;
    for (int i = 0; i < Images; ++i) {
        auto tex = atlas.getTexture("pic" + std::to_string(i % 64));
        auto img = stage->make<Image>(tex);
        // Scatters the images the same way on every run; taking the remainder by the stage size
        // less 48 keeps each 48-pixel image wholly on the stage. Image 20 lands at (1060, 596).
        float x = float((i * 53) % (Width - 48)), y = float((i * 97) % (Height - 48));
        img->setPosition(x, y);
        img->setSize(48, 48);
        const Rect& r = tex->region();
        plain.push_back({{int(r.x), int(r.y), 32, 32}, {int(x), int(y), 48, 48}});
    }
    auto panel = stage->make<NineSliceImage>(atlas.getTexture("panel"), *atlas.getCentre("panel"));
    panel->setPosition(340, 160);
    panel->setSize(600, 400);
    // Three rows by three columns give nine copies, each lying between two neighbouring grid
    // edges. The grid counts from the panel's own corner, so the atlas offset of 256 and the stage
    // position of 340, 160 are added here and must follow the descriptor and setPosition.
    for (const auto& g = panel->grid(); auto row : {0, 1, 2})
        for (auto col : {0, 1, 2})
            plain.push_back({{int(g.srcX[col]), 256 + int(g.srcY[row]), int(g.srcX[col + 1] - g.srcX[col]),
                              int(g.srcY[row + 1] - g.srcY[row])},
                             {340 + int(g.dstX[col]), 160 + int(g.dstY[row]), int(g.dstX[col + 1] - g.dstX[col]),
                              int(g.dstY[row + 1] - g.dstY[row])}});
    std::vector<std::shared_ptr<FrameClip>> clips;
    for (int i = 0; i < Clips; ++i) {
        auto clip = stage->add(std::make_shared<FrameClip>(atlas.getTextures("run"), 12));
        clip->setPosition(float(100 + i * 180), 600);
        clip->setSize(64, 64);
        clip->play();
        clips.push_back(clip);
        plain.push_back({{0, 128, 32, 32}, {100 + i * 180, 600, 64, 64}});
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> stageTimes, plainTimes;
    stage->render();  // uploads the atlas once, outside the figures
    for (int f = 0; f < Frames; ++f) {
        auto t0 = Clock::now();
        // Advancing the clock is what moves the clips on, and it is timed together with the
        // drawing.
        FrameClock::main().advance(1.0 / 60);
        stage->render();
        stageTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }

    SDL_Renderer* r = backend->sdlRenderer();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 512, 512);
    // The bitmap packs alpha in the top byte, as ARGB8888 expects, with rows of 512 * 4 bytes, so
    // it uploads without conversion.
    SDL_UpdateTexture(tex, nullptr, pixels.pixels.data(), 512 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (int f = 0; f < Frames; ++f) {
        auto t0 = Clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& p : plain) {
            // Clips change frames as the scene's do.
            SDL_Rect src = p.src;
            // Source y 128 marks the clips: pictures end above it and the panel starts below. At
            // 12 frames a second against 60 drawn, a clip changes every fifth frame; at f = 45 the
            // count is 9, which wraps to frame 1 at x 32.
            if (src.y == 128 && src.w == 32) src.x = ((f * 12 / 60) % ClipFrames) * Cell;
            SDL_RenderCopy(r, tex, &src, &p.dst);
        }
        plainTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    SDL_DestroyTexture(tex);

    double s = median(stageTimes), p = median(plainTimes);
    std::printf("scene: %d images, one nine-slice panel, %d clips, %dx%d, software renderer, %d frames\n", Images,
                Clips, Width, Height, Frames);
    std::printf("display list median frame: %.3f ms (%zu draw calls)\n", s, stage->lastDrawCalls());
    // The count is 300 images, nine panel pieces and six clips, so 315 copies a frame, to set
    // against the stage's draw calls.
    std::printf("plain SDL median frame:    %.3f ms (%zu copies)\n", p, plain.size());
    std::printf("ratio display list / plain: %.2f\n", p > 0 ? s / p : 0.0);
    stage.reset();
    backend.reset();
    SDL_Quit();
    return 0;
}
