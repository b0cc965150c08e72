// The stand-in server's form and query decoding: any text decodes without a fault, every value a script asks for
// is checked (numbers in range, texts valid UTF-8 without control characters), and a value percent-encoded by the
// server decodes back to itself.
#include "FuzzInput.h"

#include "Params.h"
#include "UrlEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::text(data, size);
    auto form = server::decodeForm(input);
    server::Params params(form);
    auto query = server::Params::fromQueryOf("/app/x.php?" + std::string(input));
    for (const auto& [key, value] : form) {
        for (const server::Params* p : {&params, &query}) {
            if (auto n = p->number(key, -1000, 1000)) fuzz::require(*n >= -1000 && *n <= 1000, "a number in range");
            if (auto text = p->text(key, 40)) {
                fuzz::require(server::isValidUtf8(*text), "a text is valid UTF-8");
                for (unsigned char c : *text) fuzz::require(c >= 0x20 && c != 0x7F, "no control characters");
            }
            p->text(key, 2000, true);
        }
        auto back = server::decodeForm("k=" + server::percentEncode(value));
        fuzz::require(back["k"] == value, "an encoded value decodes to itself");
    }
    return 0;
}
