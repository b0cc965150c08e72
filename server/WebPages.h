#pragma once

#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace server {

struct ServerState;

// The pages the client opens in a browser: privacy.php, lostpassword.php?u= (mails a reset link) and
// set-password.php?k= (the page behind the activation and reset mails, where the player chooses a password).
void addWebPages(httplib::Server& http, ServerState& state);

// Text made safe to stand in HTML: the five characters that could open markup written as entities.
std::string escapeHtml(std::string_view text);

}
