#include "rows/PictureFetcher.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/net/HttpClient.h"
#include "platform/kit/ImageLoader.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t bigEndian(const Bytes& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | b[at + i];
    return v;
}

// The size a PNG states in its first chunk, which is what the decoder will allocate.
bool pngSize(const Bytes& b, std::uint32_t& w, std::uint32_t& h) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[i] != signature[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    w = bigEndian(b, 16, 4);
    h = bigEndian(b, 20, 4);
    return true;
}

bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The size a JPEG states in its frame header, found by walking the segments before the image data.
bool jpegSize(const Bytes& b, std::uint32_t& w, std::uint32_t& h) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        std::size_t length = bigEndian(b, at + 2, 2);
        if (length < 2) return false;
        if (isStartOfFrame(marker)) {
            if (at + 9 > b.size()) return false;
            h = bigEndian(b, at + 5, 2);
            w = bigEndian(b, at + 7, 2);
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // image data or the end before any frame
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool pictureWithinLimits(const Bytes& bytes, int maxWidth, int maxHeight) {
    std::uint32_t w = 0, h = 0;
    if (!pngSize(bytes, w, h) && !jpegSize(bytes, w, h)) return false;
    return w > 0 && h > 0 && w <= std::uint32_t(maxWidth) && h <= std::uint32_t(maxHeight);
}

std::shared_ptr<platform::TextureCache> RowPictures::cache;

void RowPictures::show(platform::ImageLoader& loader, const std::string& address) {
    if (address.empty())
        loader.setSource(SendrixTheme::texture("no-avatar"));
    else
        loader.setSource(address);
}

void installPictureFetcher() {
    // Transfers belong to the program, not to one loader: a loader that is gone ignores its answer itself.
    static auto owner = std::make_shared<int>(0);
    platform::ImageLoader::setFetcher([](const std::string& url, platform::ImageLoader::Done done) {
        platform::HttpRequest request;
        request.method = platform::HttpRequest::Method::Get;
        request.reach = platform::HttpRequest::Reach::AnyHost;
        request.url = url;
        request.maxBytes = PictureLimits::maxBytes;
        auto shared = std::make_shared<platform::ImageLoader::Done>(std::move(done));
        platform::HttpClient::main().send(
            std::move(request), owner,
            [shared](const platform::HttpReply& reply) {
                Bytes bytes(reply.body.begin(), reply.body.end());
                bool ok = reply.status >= 200 && reply.status < 300 && pictureWithinLimits(bytes);
                (*shared)(ok, ok ? std::move(bytes) : Bytes{});
            },
            [shared](const std::string&) { (*shared)(false, {}); });
    });
}

}  // namespace sendrix
