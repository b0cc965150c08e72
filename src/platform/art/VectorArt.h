#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Bitmap.h"
#include "platform/scene/Glow.h"
#include "platform/art/SvgTree.h"

namespace platform {

// One symbol of vector art: an SVG drawing with named parts (elements by `data-name`, else `id`, else a
// word of their `class`) that the game shows, hides, tints, masks and lights with glows, then rasterises at
// a scale into a Bitmap. A part shown by the game is drawn even where the file hides it (display="none").
// A clip is an element whose child groups are labelled by frame number ("12", "<anything>_12" or
// "<anything>_f12", in `inkscape:label`, else `data-name`, else `id`); it shows the child of the highest
// number not above its current frame, frame 1 unless stopped elsewhere, whether or not the file hides that
// child. librsvg is not thread-safe: use from one thread only.
class VectorArt {
public:
    // A handle on one part of this symbol (a copy of the symbol has parts of its own). An empty part,
    // from a name the art lacks, ignores every call.
    class Part {
    public:
        Part() = default;
        explicit operator bool() const { return art_ && node_ >= 0; }
        // The first part of that name inside this one (depth first), or an empty part.
        Part part(std::string_view name) const;

        void setVisible(bool visible);
        bool visible() const;
        // Hides every drawn element outside this part and the groups holding it (definitions and styles stay),
        // so the part draws alone, where it stands in the whole.
        void isolate();
        // The part takes the colour (0xRRGGBB; higher bits ignored) in place of its own, keeping its alpha.
        void tint(std::uint32_t rgb);
        void clearTint();
        void setGlow(const Glow& glow);
        void clearGlow();
        // Only what lies under the mask part's shape shows; the mask part itself is not drawn.
        void setMask(Part mask);
        void clearMask();
        // For a text part (or the first text inside it): its words and its colour.
        void setText(std::string_view text);
        std::string text() const;
        void setTextColor(std::uint32_t rgb);
        // For a clip: stops it at a frame (1 is the first).
        void gotoAndStop(int frame);
        int currentFrame() const;
        int totalFrames() const;

    private:
        friend class VectorArt;
        Part(VectorArt* art, int node) : art_(art), node_(node) {}
        int textNode() const;
        VectorArt* art_ = nullptr;
        int node_ = -1;
    };

    // The symbol that a whole SVG document draws; nothing when it is not well formed or has no size.
    static std::optional<VectorArt> fromSvg(std::string_view svg, std::string* error = nullptr);
    static std::optional<VectorArt> fromTree(SvgTree tree, std::string* error = nullptr);

    Part part(std::string_view name);
    Part whole() { return Part(this, tree_.root()); }

    // Size in units at scale 1, as the SVG's width and height give it, whatever parts are hidden.
    double naturalWidth() const { return naturalWidth_; }
    double naturalHeight() const { return naturalHeight_; }
    double width() const { return naturalWidth_ * scaleX_; }
    double height() const { return naturalHeight_ * scaleY_; }
    void setWidth(double w) { scaleX_ = w / naturalWidth_; }
    void setHeight(double h) { scaleY_ = h / naturalHeight_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScale(double s) { scaleX_ = scaleY_ = s; }
    void setScale(double sx, double sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }

    // A transparent bitmap of width() by height(), each rounded up to whole pixels, with the art drawn at
    // its scale about its origin.
    Bitmap rasterize() const;
    // A transparent bitmap of the given pixels, with the art moved by (moveX, moveY) units and then scaled.
    Bitmap rasterize(int pixelWidth, int pixelHeight, double moveX = 0, double moveY = 0) const;

private:
    struct Effects {
        bool hidden = false;
        std::optional<std::uint32_t> tint;
        std::optional<Glow> glow;
        bool shown = false;  // shown by the game, even where the art says display="none"
        int mask = -1;
        int frame = 1;
    };
    class Writer;

    VectorArt() = default;
    // A picture of a piece of the art is drawn from a document cut down to that piece and a margin round it (as
    // far as a glow reaches, and no farther than the art goes): its view box in the art's units, and where that
    // lies on the picture, in pixels.
    struct Cut {
        double x = 0, y = 0, width = 0, height = 0;
        double left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    };
    // The SVG that librsvg draws for a bitmap of that size: the edits applied, hidden parts left out.
    std::string renderedSvg(int pixelWidth, int pixelHeight, double moveX, double moveY,
                            const std::optional<Cut>& cut) const;
    std::optional<Cut> cutFor(int pixelWidth, int pixelHeight, double moveX, double moveY) const;
    int find(int within, std::string_view name) const;
    int findNamed(int within, std::string_view name, bool byClass) const;
    bool hiddenByArt(int node) const;  // display="none" in the file
    int frameNumber(int node) const;  // 0 when the node is no frame of a clip
    Effects& effects(int node) { return effects_[node]; }
    const Effects* effectsOf(int node) const;

    SvgTree tree_;
    std::map<int, Effects> effects_;
    double naturalWidth_ = 0, naturalHeight_ = 0;
    double viewX_ = 0, viewY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
};

}  // namespace platform
