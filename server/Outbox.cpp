/*
 * Stores each mail as a text file and lists the stored ones. send writes under a hidden ".part"
 * name and renames at the end; mails takes only ".txt" files, so an unfinished mail stays out of
 * its list.
 */
#include "Outbox.h"

#include "Secrets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace server {

std::filesystem::path Outbox::besideDatabase(const std::string& dbPath) {
    // A bare "game.db" has an empty parent path, so absolute pins the folder to the current
    // directory of this moment.
    return std::filesystem::absolute(dbPath).parent_path() / "outbox";
}

bool Outbox::send(const std::string& to, const std::string& subject, const std::string& body) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // A name that sorts by sending order: real time in microseconds, then a random tail against collisions.
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    char name[64];
    std::snprintf(name, sizeof name, "%017lld-%08x.txt", static_cast<long long>(micros),
                  secrets::randomBelow(0xFFFFFFFFu));
    auto final = folder_ / name;
    auto temp = folder_ / (std::string(".") + name + ".part");
    {
        std::ofstream out(temp, std::ios::binary);
        out << "To: " << to << "\nSubject: " << subject << "\n\n" << body << "\n";
        // A folder or file that could not be made also ends up here, as a failed stream.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, final, ec);
    return !ec;
}

std::vector<std::filesystem::path> Outbox::mails() const {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace server
