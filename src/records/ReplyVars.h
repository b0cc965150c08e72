#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sendrix {

// The server's answer as flat name -> text pairs. Records read it only through get() and size(): an absent
// name reads as the empty text, which the copy rule treats like a name the reply left out, and the number
// of pairs bounds how many rows a counted list can honestly have.
class ReplyVars {
public:
    ReplyVars() = default;
    // A name given twice keeps its first value.
    ReplyVars(std::initializer_list<std::pair<const std::string, std::string>> pairs);
    ReplyVars(const ReplyVars& other);
    ReplyVars& operator=(const ReplyVars& other);
    ReplyVars(ReplyVars&&) noexcept = default;
    ReplyVars& operator=(ReplyVars&&) noexcept = default;

    // Reads a reply body straight into the pairs, read as platform::UrlVars reads it ("+" a space, "%XX" a byte,
    // a malformed "%" literal, a pair without "=" an empty value, a pair without a name skipped, the last of a
    // repeated name kept). One pass: the names are decoded in place in one copy of the body, each value made once.
    static ReplyVars parse(std::string_view body);

    const std::string& get(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    void set(std::string name, std::string value);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string_view name;  // in text_ or names_
        std::string value;
        std::size_t hash;
    };
    const Entry* find(std::string_view name) const;
    // The slot of `name`: the one holding it, or the free one where it would go.
    std::size_t slotOf(std::string_view name, std::size_t hash) const;
    // Adds a pair whose name is stored already; an existing name gets the value only when `replace`.
    void put(std::string_view name, std::string value, bool replace);
    void grow();

    std::unique_ptr<char[]> text_;  // the parsed body, its names decoded in place
    std::deque<std::string> names_;  // names set one by one (a deque never moves what it holds)
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // an open-addressed index into entries_ (position + 1), at most half full
};

}  // namespace sendrix
