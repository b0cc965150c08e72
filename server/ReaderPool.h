#pragma once

#include "Db.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

// Reader connections to the game's file, lent to one action at a time and kept open for the next.
class ReaderPool {
public:
    explicit ReaderPool(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<Db> take();  // an idle one, or a new one; throws DbError when none can be opened
    void giveBack(std::unique_ptr<Db> db);

private:
    std::string path_;
    std::mutex lock_;
    std::vector<std::unique_ptr<Db>> idle_;
};

}  // namespace server
