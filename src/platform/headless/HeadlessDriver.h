#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"

namespace platform {

// Drives a headless app the way a player would: taps controls found by their text or their name, types,
// waits on a clock advanced in fixed steps, reads the visible texts and takes screenshots. Scripts (`sendrix --headless
// --script FILE`) and tests use the same driver.
class HeadlessDriver {
public:
    static constexpr double Step = 1.0 / 60;

    // Also makes options the program's LaunchOptions::current(), as main does.
    explicit HeadlessDriver(LaunchOptions options = {});
    ~HeadlessDriver();

    App& app() { return *app_; }
    Stage& stage() { return app_->stage(); }

    // Each returns false (and sets error()) when it cannot do what it was asked.
    bool tap(const std::string& text);  // the topmost visible, touchable object whose own text is text
    bool tapName(const std::string& name);  // the topmost visible, touchable object of that name
    bool tapAt(float x, float y);
    // A finger put on the visible text and moved a third of the stage up, down, left or right, then lifted:
    // scrolls the list or panel under it.
    bool drag(const std::string& text, const std::string& direction);
    bool scrollTo(const std::string& text);  // scrolls the visible list with a row reading text to that row
    bool key(Key key);
    bool type(const std::string& text);  // into the focused text input
    bool input(int n, const std::string& text);  // the n-th visible text input in reading order, from 1
    // Sets the text of the visible text input of that name.
    bool typeInto(const std::string& name, const std::string& text);
    void advance(double seconds);  // frames of Step seconds each
    void live(double seconds);  // seconds of frames with the client's clock following the wall clock
    bool settle(double maxSeconds = 10);  // until Activity is idle; false when it never was
    bool screenshot(const std::string& name);  // NAME.png in the shots folder
    void setShotsFolder(const std::string& dir) { options_.shotsDir = dir; }
    std::vector<std::string> texts();  // every visible own text, in drawing order
    bool showsText(const std::string& part);  // some visible text contains part
    const std::string& error() const { return error_; }

    // Scripts: one command a line, '#' starts a comment. Returns 0 at the end or on quit, 1 after printing
    // "line N: ..." to err for the failing line. Commands can be added (sounds, urls, ...).
    using Command = std::function<bool(HeadlessDriver&, const std::string& args, std::ostream& out)>;
    void addCommand(const std::string& name, Command command);
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);
    bool runLine(const std::string& line, std::ostream& out);  // one command; quit sets quitRequested
    bool quitRequested() const { return quit_; }
    void setError(std::string e) { error_ = std::move(e); }

private:
    bool scrollListTo(const std::string& text);
    bool scrollPanelTo(const std::string& text);
    bool tapCentreOf(DisplayObject& owner, Rect bounds, const std::string& what);
    bool fill(DisplayObject& input, const std::string& text);

    std::unique_ptr<App> app_;
    LaunchOptions options_;
    std::map<std::string, Command> commands_;
    std::string error_;
    bool quit_ = false;
};

}  // namespace platform
