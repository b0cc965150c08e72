/*
 * Keeps a row's entries in a vector searched from the front, so insertion order survives and each
 * lookup is a linear scan. The typed readers go through get() and convert whatever is stored into
 * a text, number, picture or truth value, falling back to an empty or given result when the key is
 * absent or the type does not fit.
 */
#include "platform/kit/RowObject.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which would otherwise come out as "-0".
    if (v == 0) return "0";
    char buf[64];
    // to_chars writes no terminating null, so r.ptr marks the end; 64 bytes are enough for the
    // shortest form of any finite double.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

RowObject::RowObject(std::initializer_list<std::pair<std::string, RowValue>> values) {
    for (auto& [k, v] : values) set(k, v);
}

RowObject& RowObject::set(const std::string& key, RowValue value) {
    for (auto& [k, v] : values_)
        if (k == key) {
            // Replacing in place keeps the key unique and at its first position.
            v = std::move(value);
            return *this;
        }
    values_.emplace_back(key, std::move(value));
    return *this;
}

void RowObject::erase(const std::string& key) {
    std::erase_if(values_, [&](const auto& kv) { return kv.first == key; });
}

bool RowObject::has(const std::string& key) const { return get(key) != nullptr; }

// The pointer reaches into values_, so adding or erasing entries can leave it dangling.
const RowValue* RowObject::get(const std::string& key) const {
    for (auto& [k, v] : values_)
        if (k == key) return &v;
    return nullptr;
}

std::string RowObject::text(const std::string& key) const {
    const RowValue* v = get(key);
    if (!v) return {};
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* d = std::get_if<double>(v)) return numberText(*d);
    if (auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    return {};
}

double RowObject::number(const std::string& key, double fallback) const {
    const RowValue* v = get(key);
    if (!v) return fallback;
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(v)) {
        if (s->empty()) return fallback;
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        // The whole text must be consumed: "12.5" gives 12.5, while "12px" stops at the "p" and
        // gives the fallback, as does "inf".
        if (end && *end == '\0' && std::isfinite(d)) return d;
    }
    return fallback;
}

// NaN as the fallback marks failure, so a stored NaN is no number either, while a flag is one.
bool RowObject::isNumber(const std::string& key) const { return !std::isnan(number(key, std::nan(""))); }

std::shared_ptr<Texture> RowObject::texture(const std::string& key) const {
    const RowValue* v = get(key);
    if (auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr) return *t;
    return nullptr;
}

bool RowObject::truthy(const std::string& key) const {
    const RowValue* v = get(key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* d = std::get_if<double>(v)) return *d != 0 && !std::isnan(*d);
    if (auto* s = std::get_if<std::string>(v)) return !s->empty();
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(v)) return *t != nullptr;
    return false;
}

}  // namespace platform
