/*
 * Keeps name and value pairs in arrival order in entries_, with a hash index in slots_ to find
 * them. Names are views, so their characters must already stand in text_ or names_ before put
 * stores them. Lookups and insertions share slotOf, which relies on a power-of-two table that
 * always has free slots.
 */
#include "records/ReplyVars.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/net/UrlVars.h"

namespace sendrix {
namespace {

std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

const std::string& none() {
    static const std::string empty;
    return empty;
}

}  // namespace

ReplyVars::ReplyVars(std::initializer_list<std::pair<const std::string, std::string>> pairs) {
    for (const auto& [name, value] : pairs) {
        if (find(name)) continue;
        put(names_.emplace_back(name), value, false);
    }
}

ReplyVars::ReplyVars(const ReplyVars& other) { *this = other; }

ReplyVars& ReplyVars::operator=(const ReplyVars& other) {
    if (this == &other) return *this;
    // Copying the entries as they are would leave views into the other object's buffers, so the
    // names are stored anew and the finished copy is moved in.
    ReplyVars copy;
    for (const Entry& e : other.entries_) copy.put(copy.names_.emplace_back(e.name), e.value, false);
    return *this = std::move(copy);
}

ReplyVars ReplyVars::parse(std::string_view body) {
    ReplyVars vars;
    vars.text_ = std::make_unique<char[]>(body.size() + 1);
    char* text = vars.text_.get();
    if (!body.empty()) std::memcpy(text, body.data(), body.size());
    std::size_t pairs = static_cast<std::size_t>(std::count(body.begin(), body.end(), '&')) + 1;
    vars.entries_.reserve(pairs);
    // Sized up front so that put never has to grow during the parse: 40 pairs need 80 slots and
    // get 128.
    std::size_t slots = 64;
    while (slots < pairs * 2) slots *= 2;
    vars.slots_.assign(slots, 0);

    platform::forEachUrlPart(body, [&](std::size_t start, std::string_view pair) {
        std::size_t eq = pair.find('=');
        std::size_t nameSize = eq == std::string_view::npos ? pair.size() : eq;
        char* name = text + start;
        // The scan runs over the untouched body while decoding changes only the copy, so a decoded
        // "&" or "=" cannot split a pair.
        if (nameSize > 0 && (std::memchr(name, '%', nameSize) || std::memchr(name, '+', nameSize)))
            nameSize = platform::urlDecodeInPlace(name, nameSize);
        if (nameSize == 0) return;
        std::string value;
        if (eq != std::string_view::npos) {
            std::string_view raw = pair.substr(eq + 1);
            value.assign(raw);
            if (raw.find_first_of("%+") != std::string_view::npos)
                value.resize(platform::urlDecodeInPlace(value.data(), raw.size()));
        }
        vars.put(std::string_view(name, nameSize), std::move(value), true);
    });
    return vars;
}

const std::string& ReplyVars::get(std::string_view name) const {
    const Entry* e = find(name);
    return e ? e->value : none();
}

void ReplyVars::set(std::string name, std::string value) {
    if (const Entry* e = find(name)) {
        // The name and hash stay the same, so the index remains valid.
        const_cast<Entry*>(e)->value = std::move(value);
        return;
    }
    put(names_.emplace_back(std::move(name)), std::move(value), false);
}

const ReplyVars::Entry* ReplyVars::find(std::string_view name) const {
    // With no slots the mask would wrap around to a huge value and index nothing.
    if (slots_.empty()) return nullptr;
    std::uint32_t at = slots_[slotOf(name, hashOf(name))];
    return at == 0 ? nullptr : &entries_[at - 1];
}

std::size_t ReplyVars::slotOf(std::string_view name, std::size_t hash) const {
    std::size_t mask = slots_.size() - 1;
    // Linear probing, wrapping from the last slot to 0. It ends because the table is at most half
    // full, and a free slot proves absence since entries are never removed.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint32_t at = slots_[slot];
        if (at == 0 || (entries_[at - 1].hash == hash && entries_[at - 1].name == name)) return slot;
    }
}

void ReplyVars::put(std::string_view name, std::string value, bool replace) {
    // Growing comes first because it moves the slots; 64 slots hold 32 entries, and the 33rd
    // doubles them.
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    std::size_t hash = hashOf(name);
    std::size_t slot = slotOf(name, hash);
    if (slots_[slot] != 0) {
        if (replace) entries_[slots_[slot] - 1].value = std::move(value);
        return;
    }
    entries_.push_back({name, std::move(value), hash});
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
}

void ReplyVars::grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t slot = entries_[i].hash & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

}  // namespace sendrix
