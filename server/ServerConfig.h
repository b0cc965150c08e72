#pragma once

#include <cstdint>
#include <string>

namespace server {

// What the command line sets.
struct ServerConfig {
    std::string dbPath;
    std::string host = "127.0.0.1";
    int port = 8480;
    double timeScale = 1.0;
    bool maintenance = false;
    std::string minVersion;  // empty: every client version is welcome
    int64_t sessionSeconds = 30 * 24 * 3600;  // a login token lasts a month
    std::string siteUrl;  // filled in once the port is known; the address mails link to
};

// Dotted versions compared part by part as whole numbers ("2.802" is newer than "2.81"); a version that is
// missing or not made of numbers counts as older than any minimum.
bool versionBelow(const std::string& version, const std::string& minimum);

}  // namespace server
