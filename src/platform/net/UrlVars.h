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
// Calls visit(offset, part) for every "&"-separated part of body in order, empty ones included; offset is where
// the part begins in body.
template <class Visit>
void forEachUrlPart(std::string_view body, Visit visit) {
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        visit(start, body.substr(start, end - start));
        start = end + 1;
    }
}

// The same over the bytes [text, text + size) themselves; gives the decoded length (never more than size).
std::size_t urlDecodeInPlace(char* text, std::size_t size);

}  // namespace platform
