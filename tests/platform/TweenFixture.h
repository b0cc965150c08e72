#pragma once

#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/anim/FrameClock.h"
#include "platform/base/Lifetime.h"
#include "platform/anim/Tweens.h"

// A hand-advanced clock with its own tween service, and whatever the error handler received meanwhile.
struct TweenFixture {
    platform::FrameClock clock;
    platform::Tweens tweens{clock};
    std::vector<std::string> errors;

    TweenFixture() {
        platform::setErrorHandler([this](const std::string& what) { errors.push_back(what); });
    }
    ~TweenFixture() { platform::setErrorHandler(nullptr); }
};

// Counts what a tween reports.
struct Reports {
    int starts = 0, updates = 0, completions = 0;
    void listen(platform::Tween& tween) {
        tween.onStart = [this] { ++starts; };
        tween.onUpdate = [this] { ++updates; };
        tween.onComplete = [this] { ++completions; };
    }
};

// Something to move: a couple of plain fields and an accessor pair, with a life to watch.
struct Box {
    platform::Lifetime life;
    float x = 0;
    float alpha = 1;
    float percent() const { return percent_; }
    void setPercent(float p) { percent_ = p; }

private:
    float percent_ = 0;
};
