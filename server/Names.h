#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Names players give that other players read: horses and syndicates.
namespace names {

// How many characters (code points) valid UTF-8 text has.
size_t characters(std::string_view text);

// The name with every kind of space (no-break and other wide ones too) as a plain space, runs of them as one, and
// none at either end (nor tabs or line breaks there): the form a name is stored and compared in. The text must be
// valid UTF-8.
std::string normalised(std::string_view name);

// Whether other players can read the name for what it is: at least one letter, digit or other visible
// character; no control characters, no invisible ones (zero-width spaces and joiners, soft hyphens, word
// joiners, byte order marks) and no direction controls, which make a name look like another or turn the text
// after it around; and no "###", which parts a dialog's header from its text. The text must be valid UTF-8.
bool isShowable(std::string_view name);

}  // namespace names

}  // namespace server
