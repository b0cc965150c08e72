#pragma once

#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace server {

struct ServerState;
class FrontDoor;

// The pages the client opens in a browser: privacy.php, lostpassword.php?u= (its button mails a reset link) and
// set-password.php?k= (the page behind the activation and reset mails, where the player chooses a password).
void addWebPages(FrontDoor& http, ServerState& state);
// buy-tokens.php: the page a city hall token pack opens, served by TokenPage.cpp.
void addTokenPage(FrontDoor& http, ServerState& state);

// A page in the site's look, never cached; the title and the body's texts must be escaped already where needed.
void page(httplib::Response& res, const std::string& title, const std::string& bodyHtml);

// Text made safe to stand in HTML: the five characters that could open markup written as entities.
std::string escapeHtml(std::string_view text);

}  // namespace server
