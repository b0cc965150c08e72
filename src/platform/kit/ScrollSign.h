#pragma once

#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/kit/Control.h"

namespace platform {

class Quad;

// The sign at the top or bottom edge of a scrolling view that says more content lies beyond that edge: a
// band darkening towards the edge with a chevron pointing out of the view. It takes no touches. Its height
// is its own (the theme sets it); its width is the view's.
class ScrollSign : public Control {
public:
    enum class Edge { Top, Bottom };

    explicit ScrollSign(Edge edge = Edge::Bottom);

    Edge edge() const { return edge_; }
    // The band's colour at the edge (it fades to nothing away from the edge) and the chevron's colour.
    void setColors(Color band, Color chevron);
    // The band's opacity at the edge.
    void setBandAlpha(float alpha);

    std::type_index styleClass() const override { return typeid(ScrollSign); }

protected:
    void update(unsigned flags) override;

private:
    Edge edge_;
    Color band_ = 0x000000, chevron_ = 0xFFFFFF;
    float bandAlpha_ = 0.55f;
    std::vector<std::shared_ptr<Quad>> strips_;
    std::shared_ptr<Quad> left_, right_;
};

}  // namespace platform
