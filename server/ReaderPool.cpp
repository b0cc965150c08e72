/*
 * Lends the connection returned last and opens a new one when none is idle, outside the lock so
 * that opening does not block other callers.
 */
#include "ReaderPool.h"

namespace server {

std::unique_ptr<Db> ReaderPool::take() {
    {
        std::lock_guard guard(lock_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return db;
        }
    }
    return std::make_unique<Db>(path_, Db::Role::Reader);
}

void ReaderPool::giveBack(std::unique_ptr<Db> db) {
    std::lock_guard guard(lock_);
    idle_.push_back(std::move(db));
}

}  // namespace server
