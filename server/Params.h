#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// One set of request variables (the query or the form body) with the checks every script applies:
// a number is only digits and fits its range, a text is valid UTF-8 of bounded length without control characters.
// Each getter answers nullopt for a missing or malformed value; the script then answers with its `fail` code.
class Params {
public:
    Params() = default;
    explicit Params(std::map<std::string, std::string> vars) : vars_(std::move(vars)) {}
    static Params fromQueryOf(std::string_view target);  // the part after '?' of a request target

    bool has(const std::string& key) const { return vars_.count(key) != 0; }
    const std::string* raw(const std::string& key) const;

    std::optional<int64_t> number(const std::string& key, int64_t min, int64_t max) const;
    // maxChars counts characters, not bytes; multiline lets line feeds and tabs through (chat, descriptions).
    std::optional<std::string> text(const std::string& key, size_t maxChars, bool multiline = false) const;

private:
    std::map<std::string, std::string> vars_;
};

std::optional<int64_t> parseWholeNumber(std::string_view text);

}  // namespace server
