#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

// One value of a row object: nothing, a flag, a number, a text or a picture.
using RowValue = std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Texture>>;

// A plain row object that a screen builds for a list: keys and values in the order they were set.
//   RowObject{{"label", "PLAY"}, {"key", "play"}, {"icon", texture}}
class RowObject {
public:
    RowObject() = default;
    RowObject(std::initializer_list<std::pair<std::string, RowValue>> values);

    RowObject& set(const std::string& key, RowValue value);
    void erase(const std::string& key);
    bool has(const std::string& key) const;
    const RowValue* get(const std::string& key) const;
    const std::vector<std::pair<std::string, RowValue>>& entries() const { return values_; }

    // A value read as a text: texts as they are, numbers in their shortest form, flags "true"/"false";
    // "" for nothing or a picture.
    std::string text(const std::string& key) const;
    // A value read as a number: numbers, texts that are wholly a number, flags 1/0; else fallback.
    double number(const std::string& key, double fallback = 0) const;
    bool isNumber(const std::string& key) const;
    std::shared_ptr<Texture> texture(const std::string& key) const;
    // False for nothing, false, 0, "" and a null picture.
    bool truthy(const std::string& key) const;

    bool operator==(const RowObject& o) const { return values_ == o.values_; }

private:
    std::vector<std::pair<std::string, RowValue>> values_;
};

// Numbers in texts: the shortest form that reads back as the same value ("12", "0.1", "-2.5").
std::string numberText(double v);

}  // namespace platform
