// The local store's file: whatever bytes the file holds (a damaged database, another program's, half a page), the
// store opens without a fault, a damaged file or one that refuses our writes is moved aside, and the store then
// keeps what is set in it.
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path file = fuzz::folder() / "store.db";
    std::error_code ec;
    for (const char* end : {"", "-journal", "-wal", "-shm", ".corrupt"})
        std::filesystem::remove(file.string() + end, ec);
    fuzz::writeFile(file, fuzz::text(data, size));
    {
        platform::KeyValueStore store(file);
        store.text("emailAddress");
        store.number("nUserID");
        store.flag("loggedIn");
        for (const char* key : {"emailAddress", "nUserID", "loggedIn"}) store.get(key);
        fuzz::require(store.set("fuzz", "kept"), "a store that opened takes a value");
    }
    platform::KeyValueStore again(file);
    fuzz::require(again.text("fuzz") == "kept", "what was set is read back");
    return 0;
}
