#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace sendrix {

// The server's answer as flat name -> text pairs. Records read it only through get() and size(): an absent
// name reads as the empty text, which the copy rule treats like a name the reply left out, and the number
// of pairs bounds how many rows a counted list can honestly have.
class ReplyVars {
public:
    ReplyVars() = default;
    ReplyVars(std::initializer_list<std::pair<const std::string, std::string>> pairs) : values_(pairs) {}

    std::string get(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? std::string() : it->second;
    }
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace sendrix
