/*
 * Starts the game from the command line: it applies the options, then runs the game root either
 * under a headless driver, with an optional script, or in the app's own loop. Settings are applied
 * first because the game is built on top of them. Exit code 2 means a refused command line and 1
 * an exception or an unreadable script.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "platform/app/App.h"
#include "platform/app/AppEvents.h"
#include "platform/base/Errors.h"
#include "platform/store/Files.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/app/LaunchOptions.h"
#include "shell/Config.h"
#include "shell/GameRoot.h"

int main(int argc, char** argv) {
    std::string error;
    // argv[0] is the program's own name, so parsing starts after it.
    auto options = platform::LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "sendrix: %s\n", error.c_str());
        return 2;
    }
    platform::LaunchOptions::current() = *options;
    if (!options->site.empty() && !sendrix::Config::setSiteURL(options->site)) {
        std::fprintf(stderr, "sendrix: --site must be an https address, or http on this machine\n");
        return 2;
    }
    for (const auto& p : options->params) platform::AppEvents::main().addParameter(p);
    // A desktop build runs from its build folder: the packaged files are where the build made them.
    if (!std::filesystem::exists(platform::Files::appFolder() / "atlas"))
        platform::Files::setAppFolder(SENDRIX_ASSET_DIR);
    try {
        if (options->headless) {
            platform::HeadlessDriver driver(*options);
            // Declared after the driver, so it is destroyed before the driver whose stage it uses;
            // the callback's reference also relies on this.
            sendrix::GameRoot root(driver.stage());
            root.start([&] { driver.advance(platform::HeadlessDriver::Step); });
            driver.advance(platform::HeadlessDriver::Step);
            // Without a script, the run ends after start and one step, which still shows whether
            // the game comes up.
            if (options->script.empty()) return 0;
            std::ifstream script(options->script);
            if (!script) {
                std::fprintf(stderr, "sendrix: cannot read %s\n", options->script.c_str());
                return 1;
            }
            return driver.runScript(script, std::cout, std::cerr);
        }
        platform::App app(*options);
        sendrix::GameRoot root(app.stage());
        root.start([&] { app.frame(0); });
        app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sendrix: %s\n", e.what());
        return 1;
    }
    return 0;
}
