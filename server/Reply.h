#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// The variables a script answers with, in the order they were set; setting a key again replaces its value,
// so a reply never carries a key twice. encode() gives the body: "k=v&k=v", every value percent-encoded.
class Reply {
public:
    void set(std::string_view key, std::string_view value);
    void set(std::string_view key, const char* value) { set(key, std::string_view(value)); }
    void set(std::string_view key, int64_t value);
    void set(std::string_view key, int value) { set(key, static_cast<int64_t>(value)); }
    void set(std::string_view key, double value);  // whole amounts print without a fraction

    bool has(std::string_view key) const;
    std::string get(std::string_view key) const;
    void clear() {
        vars_.clear();
        hashes_.clear();
        slots_.clear();
    }
    const std::vector<std::pair<std::string, std::string>>& vars() const { return vars_; }

    std::string encode() const;

private:
    // The slot of `key` in slots_: the one holding it, or the empty one where it would go.
    size_t slotOf(std::string_view key, size_t hash) const;
    void grow();

    std::vector<std::pair<std::string, std::string>> vars_;
    std::vector<size_t> hashes_;  // of each key in vars_
    // An open-addressed index into vars_ (position + 1; 0 is free), at most half full: a big reply (a 60-horse
    // stable has thousands of keys) sets each key in one step, and the keys are stored only once.
    std::vector<uint32_t> slots_;
};

// A number as the client reads it back: integers plainly, other values in the shortest form that round-trips.
std::string formatNumber(double value);

}  // namespace server
