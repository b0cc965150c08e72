#pragma once

#include <string_view>

namespace server {

// Good enough to catch typing slips and junk: one '@', a local part, a dotted domain of letters, digits and
// hyphens, no spaces or control characters, at most 254 bytes. Whether the mailbox exists, the mail tells.
bool isValidEmail(std::string_view address);

}  // namespace server
