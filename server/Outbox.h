#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace server {

// The stand-in sends no real mail: each mail becomes one text file in the "outbox" folder beside the database.
class Outbox {
public:
    explicit Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {}
    static std::filesystem::path besideDatabase(const std::string& dbPath);

    // Written to a temporary name and renamed, so a reader never sees half a mail. False when the disk refuses.
    bool send(const std::string& to, const std::string& subject, const std::string& body);
    std::vector<std::filesystem::path> mails() const;  // oldest first
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace server
