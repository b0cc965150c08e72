#include "platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>

#include "platform/app/Activity.h"
#include "platform/app/Browser.h"
#include "platform/app/Clipboard.h"
#include "platform/kit/List.h"
#include "platform/kit/ListRow.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/net/HttpClient.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/scene/Container.h"
#include "platform/render/ImageFile.h"
#include "platform/net/MainQueue.h"

namespace platform {

namespace {

struct Seen {
    DisplayObject* object;
    bool repeatsParent;  // its text is the same as the nearest text above it (a button's own label)
    Rect stageBounds;  // clipped to what shows
    bool touchable;  // it and every parent take touches
};

// Everything that shows, in drawing order: visible up the chain, not faded out, inside the clips and the stage.
void collect(DisplayObject& o, const Matrix& toStage, Rect clip, bool touchable, const std::string& above,
             std::vector<Seen>& out) {
    if (o.isDisposed() || !o.visible() || o.alpha() <= 0) return;
    if (o.clipRect()) clip = clip.intersected(toStage.mapRect(*o.clipRect()));
    Rect b = toStage.mapRect(o.localBounds()).intersected(clip);
    std::string own = o.ownText();
    if (!b.empty()) out.push_back({&o, !own.empty() && own == above, b, touchable});
    if (auto* c = dynamic_cast<Container*>(&o)) {
        bool childTouchable = touchable && o.touchable();
        const std::string& next = own.empty() ? above : own;
        for (auto& child : c->children())
            collect(*child, toStage * child->transform(), clip, childTouchable, next, out);
    }
}

std::vector<Seen> showing(Stage& stage) {
    std::vector<Seen> seen;
    collect(stage, stage.transform(), {0, 0, float(stage.stageWidth()), float(stage.stageHeight())}, true, {}, seen);
    return seen;
}

// The synthetic finger gets an id of its own, far from the mouse and real fingers.
constexpr long long Finger = 1LL << 40;

std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool number(const std::string& s, double& out) {
    std::istringstream in(s);
    return (in >> out) && (in >> std::ws).eof();
}

// The script commands that take more than one word, or none; each names what it wants when the words do not fit.
bool tapAtCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    std::istringstream in(args);
    double x, y;
    if (!(in >> x >> y) || !(in >> std::ws).eof()) {
        d.setError("tapat wants X Y");
        return false;
    }
    return d.tapAt(float(x), float(y));
}

bool keyCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    if (args == "back") return d.key(Key::Back);
    if (args == "menu") return d.key(Key::Menu);
    if (args == "search") return d.key(Key::Search);
    d.setError("key wants back, menu or search, not '" + args + "'");
    return false;
}

// input N TEXT fills the N-th visible text input, input NAME TEXT the one of that name.
bool inputCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    auto space = args.find_first_of(" \t");
    std::string target = args.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : trim(args.substr(space));
    if (target.empty()) {
        d.setError("input wants N TEXT or NAME TEXT");
        return false;
    }
    int n = 0;
    auto [end, failed] = std::from_chars(target.data(), target.data() + target.size(), n);
    if (failed == std::errc() && end == target.data() + target.size()) return d.input(n, rest);
    return d.typeInto(target, rest);
}

// drag TEXT DIRECTION: the direction is the last word, the text all before it.
bool dragCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    auto space = args.find_last_of(" \t");
    if (space == std::string::npos) {
        d.setError("drag wants TEXT and up, down, left or right");
        return false;
    }
    return d.drag(trim(args.substr(0, space)), args.substr(space + 1));
}

// wait S runs S seconds of frames as fast as they draw, live S at the wall clock's pace.
bool seconds(HeadlessDriver& d, const std::string& args, const char* name, void (HeadlessDriver::*run)(double)) {
    double s;
    if (!number(args, s) || s < 0) {
        d.setError(std::string(name) + " wants seconds");
        return false;
    }
    (d.*run)(s);
    return true;
}
bool waitCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    return seconds(d, args, "wait", &HeadlessDriver::advance);
}
bool liveCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    return seconds(d, args, "live", &HeadlessDriver::live);
}

bool settleCommand(HeadlessDriver& d, const std::string& args, std::ostream& out) {
    double s = 10;
    if (!args.empty() && (!number(args, s) || s < 0)) {
        d.setError("settle wants seconds");
        return false;
    }
    if (!d.settle(s)) out << "settle: still busy after " << s << " s\n";
    return true;
}

bool textsCommand(HeadlessDriver& d, const std::string&, std::ostream& out) {
    for (auto& t : d.texts()) out << "text: " << t << "\n";
    return true;
}

bool expectCommand(HeadlessDriver& d, const std::string& args, std::ostream&) {
    if (d.showsText(args)) return true;
    d.setError("no visible text contains '" + args + "'");
    return false;
}

// What the program did outside the stage since the last ask: sounds played, pages opened, text copied.
bool soundsCommand(HeadlessDriver&, const std::string&, std::ostream& out) {
    for (auto& name : SoundPlayer::main().takePlayed()) out << "sound: " << name << "\n";
    return true;
}

bool urlsCommand(HeadlessDriver&, const std::string&, std::ostream& out) {
    for (auto& url : Browser::takeOpened()) out << "url: " << url << "\n";
    return true;
}

bool clipboardCommand(HeadlessDriver&, const std::string&, std::ostream& out) {
    for (auto& copied : Clipboard::takeCopied()) out << "clipboard: " << copied << "\n";
    return true;
}

}  // namespace

HeadlessDriver::HeadlessDriver(LaunchOptions options) : options_(std::move(options)) {
    options_.headless = true;
    // What a started program would see: later parts read the device's OS, site and data folder from here.
    LaunchOptions::current() = options_;
    app_ = std::make_unique<App>(options_);
    auto oneArgument = [](bool (HeadlessDriver::*fn)(const std::string&)) -> Command {
        return [fn](HeadlessDriver& d, const std::string& args, std::ostream&) { return (d.*fn)(args); };
    };
    commands_ = {
        {"tap", oneArgument(&HeadlessDriver::tap)},
        {"tapname", oneArgument(&HeadlessDriver::tapName)},
        {"type", oneArgument(&HeadlessDriver::type)},
        {"screenshot", oneArgument(&HeadlessDriver::screenshot)},
        {"tapat", tapAtCommand},
        {"key", keyCommand},
        {"input", inputCommand},
        {"scrollto", oneArgument(&HeadlessDriver::scrollTo)},
        {"drag", dragCommand},
        {"wait", waitCommand},
        {"live", liveCommand},
        {"settle", settleCommand},
        {"texts", textsCommand},
        {"expect", expectCommand},
        {"sounds", soundsCommand},
        {"urls", urlsCommand},
        {"clipboard", clipboardCommand},
        {"quit",
         [](HeadlessDriver& d, const std::string&, std::ostream&) {
             d.quit_ = true;
             return true;
         }},
    };
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

bool HeadlessDriver::tap(const std::string& text) {
    std::vector<Seen> seen = showing(stage());
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        // A button's own label may itself ignore touches: the button takes them.
        bool takesTouches = it->touchable && (it->object->touchable() || it->repeatsParent);
        if (!takesTouches || it->object->ownText() != text) continue;
        // A repeated label stands for the control above it that carries the same text.
        DisplayObject* owner = it->object;
        while (it->repeatsParent && owner->parent()) {
            owner = owner->parent();
            if (owner->ownText() == text) break;
        }
        return tapCentreOf(*owner, it->stageBounds, "'" + text + "'");
    }
    // A list row's labels take no touches of their own: a tap on one lands on the row, as a finger's would.
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        if (!it->touchable || it->object->ownText() != text) continue;
        for (DisplayObject* o = it->object->parent(); o; o = o->parent())
            if (dynamic_cast<ListRow*>(o)) return tapCentreOf(*o, it->stageBounds, "'" + text + "'");
    }
    error_ = "nothing visible and touchable reads '" + text + "'";
    return false;
}

bool HeadlessDriver::tapName(const std::string& name) {
    std::vector<Seen> seen = showing(stage());
    bool shows = false;
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        if (it->object->name() != name) continue;
        shows = true;
        if (it->touchable && it->object->touchable()) return tapCentreOf(*it->object, it->stageBounds, name);
    }
    error_ = shows ? "'" + name + "' shows but takes no touches" : "nothing visible is named '" + name + "'";
    return false;
}

bool HeadlessDriver::scrollTo(const std::string& text) {
    if (scrollListTo(text) || scrollPanelTo(text)) {
        advance(Step);
        return true;
    }
    error_ = "no visible list or panel holds '" + text + "'";
    return false;
}

bool HeadlessDriver::scrollListTo(const std::string& text) {
    // A finger would drag the list until the row shows; the list is told to show it, as far as it scrolls.
    for (auto& s : showing(stage())) {
        auto* list = dynamic_cast<List*>(s.object);
        if (!list) continue;
        const auto& rows = list->dataProvider();
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto& entry : rows[i].entries())
                if (rows[i].text(entry.first) == text) {
                    list->scrollToDisplayIndex(int(i));
                    return true;
                }
    }
    return false;
}

bool HeadlessDriver::scrollPanelTo(const std::string& text) {
    // A scrolling panel holding a control of that text or name (a button below the fold).
    std::function<DisplayObject*(DisplayObject&)> holding = [&](DisplayObject& o) -> DisplayObject* {
        if (o.visible() && (o.name() == text || o.ownText() == text)) return &o;
        if (auto* box = dynamic_cast<Container*>(&o))
            for (const auto& child : box->children())
                if (auto* hit = holding(*child)) return hit;
        return nullptr;
    };
    for (auto& s : showing(stage())) {
        auto* panel = dynamic_cast<ScrollContainer*>(s.object);
        if (!panel || !panel->content()) continue;
        if (auto* found = holding(*panel->content())) {
            panel->scrollToPosition(panel->horizontalScrollPosition(), found->boundsIn(panel->content().get()).y);
            return true;
        }
    }
    return false;
}

bool HeadlessDriver::tapCentreOf(DisplayObject& owner, Rect bounds, const std::string& what) {
    Point c = bounds.centre();
    // Something on top (a veil, a dialog) would take the tap instead: say so rather than pretend.
    DisplayObject* hit = stage().hitTest(stage().globalToLocal(c));
    bool reaches = false;
    for (DisplayObject* o = hit; o && !reaches; o = o->parent()) reaches = o == &owner;
    for (DisplayObject* o = &owner; o && !reaches && hit; o = o->parent()) reaches = o == hit;
    if (!reaches) {
        error_ = what + " is covered by something else";
        return false;
    }
    return tapAt(c.x, c.y);
}

bool HeadlessDriver::tapAt(float x, float y) {
    if (x < 0 || y < 0 || x >= float(stage().stageWidth()) || y >= float(stage().stageHeight())) {
        error_ = "tap outside the stage";
        return false;
    }
    stage().touch(Finger, TouchPhase::Began, {x, y});
    advance(Step);
    stage().touch(Finger, TouchPhase::Ended, {x, y});
    advance(Step);
    return true;
}

bool HeadlessDriver::drag(const std::string& text, const std::string& direction) {
    const float W = float(stage().stageWidth()), H = float(stage().stageHeight());
    Point by;
    if (direction == "up")
        by = {0, -H / 3};
    else if (direction == "down")
        by = {0, H / 3};
    else if (direction == "left")
        by = {-W / 3, 0};
    else if (direction == "right")
        by = {W / 3, 0};
    else {
        error_ = "drag wants up, down, left or right, not '" + direction + "'";
        return false;
    }
    std::vector<Seen> seen = showing(stage());
    auto it = std::find_if(seen.rbegin(), seen.rend(), [&](const Seen& s) { return s.object->ownText() == text; });
    if (it == seen.rend()) {
        error_ = "nothing visible reads '" + text + "'";
        return false;
    }
    Point from = it->stageBounds.centre();
    constexpr int Steps = 12;
    stage().touch(Finger, TouchPhase::Began, from);
    advance(Step);
    for (int i = 1; i <= Steps; ++i) {
        float f = float(i) / Steps;
        stage().touch(Finger, TouchPhase::Moved, {from.x + by.x * f, from.y + by.y * f});
        advance(Step);
    }
    // The finger rests before it lifts, so the list stops where it was left instead of flying on.
    for (int i = 0; i < 6; ++i) {
        stage().touch(Finger, TouchPhase::Moved, {from.x + by.x, from.y + by.y});
        advance(Step);
    }
    stage().touch(Finger, TouchPhase::Ended, {from.x + by.x, from.y + by.y});
    advance(Step);
    return true;
}

bool HeadlessDriver::key(Key k) {
    stage().key(k);
    advance(Step);
    return true;
}

bool HeadlessDriver::type(const std::string& text) {
    if (!stage().focus()) {
        error_ = "no text input has the focus";
        return false;
    }
    stage().textInput(text);
    advance(Step);
    return true;
}

bool HeadlessDriver::input(int n, const std::string& text) {
    std::vector<Seen> seen = showing(stage());
    std::erase_if(seen, [](const Seen& s) { return !s.object->isTextInput(); });
    // Reading order: rows top to bottom (inputs less than a pixel apart share a row), then left to right.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        if (std::fabs(a.stageBounds.y - b.stageBounds.y) >= 1) return a.stageBounds.y < b.stageBounds.y;
        return a.stageBounds.x < b.stageBounds.x;
    });
    if (n < 1 || n > int(seen.size())) {
        error_ = "there is no text input " + std::to_string(n) + " (" + std::to_string(seen.size()) + " visible)";
        return false;
    }
    return fill(*seen[std::size_t(n - 1)].object, text);
}

bool HeadlessDriver::typeInto(const std::string& name, const std::string& text) {
    for (auto& s : showing(stage()))
        if (s.object->isTextInput() && s.object->name() == name) return fill(*s.object, text);
    error_ = "no visible text input is named '" + name + "'";
    return false;
}

bool HeadlessDriver::fill(DisplayObject& input, const std::string& text) {
    input.focusInput();
    input.setInputText(text);
    advance(Step);
    return true;
}

void HeadlessDriver::advance(double seconds) {
    int frames = std::max(1, int(std::ceil(seconds / Step - 1e-9)));
    for (int i = 0; i < frames; ++i) app_->frame(Step);
}

void HeadlessDriver::live(double seconds) {
    // The client's clock follows the wall clock, so a screen timed by the server (a race's start) sees time pass
    // as the server does: a frame waits for its moment, and frames slower than their step are caught up in longer
    // steps rather than falling behind.
    const auto start = std::chrono::steady_clock::now();
    double shown = 0;
    while (shown < seconds - 1e-9) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double due = std::min(seconds, std::max(shown + Step, wall));
        if (wall < due) std::this_thread::sleep_until(start + std::chrono::duration<double>(due));
        app_->frame(due - shown);
        shown = due;
    }
}

bool HeadlessDriver::settle(double maxSeconds) {
    // The game clock runs in fixed steps, but replies arrive in real time: while a request is under way the
    // clock holds still and we wait for the network, so a screen never sees its reply later in game time
    // than it would on a device. The network's own time-out bounds that wait.
    double waited = 0;
    do {
        while (HttpClient::main().inFlight() > 0) {
            SDL_Delay(1);
            app_->frame(0);
        }
        advance(Step);
        waited += Step;
        if (Activity::idle() && MainQueue::instance().empty() && HttpClient::main().inFlight() == 0) return true;
    } while (waited < maxSeconds);
    return false;
}

std::vector<std::string> HeadlessDriver::texts() {
    std::vector<Seen> seen = showing(stage());
    std::vector<std::string> out;
    for (auto& s : seen)
        if (auto t = s.object->ownText(); !t.empty() && !s.repeatsParent) out.push_back(t);
    return out;
}

bool HeadlessDriver::showsText(const std::string& part) {
    for (auto& t : texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

bool HeadlessDriver::screenshot(const std::string& name) {
    // The name comes from a script: a plain file name only, never a path that leaves the shots folder.
    bool plain = !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
    if (!plain) {
        error_ = "a screenshot name is letters, digits, '-', '_' and '.', not '" + name + "'";
        return false;
    }
    stage().render();
    Bitmap pixels = app_->screenshot();
    if (pixels.empty()) {
        error_ = "nothing to take a screenshot of";
        return false;
    }
    std::string dir = options_.shotsDir.empty() ? "." : options_.shotsDir;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);  // a fresh shots folder is made on the first shot
    return savePng(pixels, dir + "/" + name + ".png", &error_);
}

bool HeadlessDriver::runLine(const std::string& raw, std::ostream& out) {
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return true;
    auto space = line.find_first_of(" \t");
    std::string name = line.substr(0, space);
    std::string args = space == std::string::npos ? std::string() : trim(line.substr(space));
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        error_ = "unknown command '" + name + "'";
        return false;
    }
    error_.clear();
    bool ok = false;
    try {
        ok = it->second(*this, args, out);
    } catch (const std::exception& e) {
        error_ = e.what();
    }
    return ok;
}

int HeadlessDriver::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    quit_ = false;
    while (!quit_ && std::getline(script, line)) {
        ++number;
        if (!runLine(line, out)) {
            err << "line " << number << ": " << trim(line) << ": " << (error_.empty() ? "failed" : error_) << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace platform
