#pragma once

#include <string>
#include <vector>

#include "platform/kit/DefaultListRow.h"
#include "platform/kit/List.h"

namespace sendrix {

// A list hands its style names to its rows as one name; the kit's default row reads them back and takes
// its skin, paddings, height, icon size and text formats from them.
class ListStyles {
public:
    static void listInitializer(platform::List& list);
    static void itemRendererInitializer(platform::DefaultListRow& row);

    // The one name a list passes on: its names joined with blanks, the first blank made "_".
    static std::string passedName(const std::vector<std::string>& names);
    // The names a row carries, with a passed name taken apart again at its first "_".
    static std::vector<std::string> rowNames(const std::vector<std::string>& names);
};

}  // namespace sendrix
