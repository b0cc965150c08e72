#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Name/value pairs in the URL-encoded form the game server answers with and forms are sent in.
// Reading is forgiving, because a reply is outside input: "+" is a space, "%XX" is the byte XX, a "%"
// not followed by two hex digits stays as it is, a pair without "=" has an empty value, an empty pair
// or a pair without a name is skipped, and a name given twice keeps its first place but its last value.
// Bytes are kept as they come (no UTF-8 check).
class UrlVars {
public:
    static UrlVars parse(std::string_view body);

    bool has(std::string_view name) const { return index_.find(name) != index_.end(); }
    // The value, or "" when the name is absent.
    std::string get(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }

    // Sets a value; a new name goes last.
    void set(std::string name, std::string value);

    // The pairs in order, each part percent-encoded: the form body of a request.
    std::string encode() const;

private:
    std::vector<std::string> names_;
    std::map<std::string, std::string, std::less<>> index_;
};

// Percent-encodes every byte but letters, digits and "-._~" (a space becomes "%20").
std::string urlEncode(std::string_view text);
// Undoes urlEncode and reads "+" as a space; a malformed "%" stays literal.
std::string urlDecode(std::string_view text);

}  // namespace platform
