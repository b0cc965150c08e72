/*
 * Runs friend and chat rows against a small HTTP server on this machine, to check what a row shows
 * before, during and after a picture's download and which pictures are turned down. The server
 * answers on its own threads, while results reach the rows through the main queue, so a test has
 * to pump that queue with waitFor() before it judges the outcome. Each test starts with an empty
 * texture cache, which lets the hit counters show whether a picture was fetched again. The last
 * test needs no server and checks the size limits on bytes alone.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RowsFixture.h"
#include "platform/base/Bitmap.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageFile.h"
#include "platform/kit/ImageLoader.h"
#include "platform/net/MainQueue.h"
#include "rows/ChatListItem.h"
#include "rows/PictureFetcher.h"
#include "rows/SocialListItem.h"

namespace sendrix {
namespace {

using platform::RowObject;
using Bytes = std::vector<std::uint8_t>;

// A real PNG of a size, as the bytes a picture host sends. Made in memory: a file of a fixed name in the shared
// temp folder would be rewritten under this test by every other test program running beside it.
std::string pngOf(int width, int height, std::uint32_t argb = 0xFF4F7A2E) {
    platform::Bitmap b(width, height);
    for (auto& p : b.pixels) p = argb;
    std::string png = platform::encodePng(b);
    // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_FALSE(png.empty());
    return png;
}

// Picture hosts on this machine: fine pictures, ones too large to show, a download too long, and junk.
// "/held.png" answers only once let go, so a test can look at a row while its picture is on the way.
class PictureServer {
public:
    PictureServer() {
        pictures_["/a.png"] = pngOf(40, 40);
        pictures_["/b.png"] = pngOf(40, 40, 0xFF8B3417);
        // One past the limit of 4096 on one side and a single pixel on the other, so only the side
        // length can cause the refusal and the picture stays tiny in memory.
        pictures_["/wide.png"] = pngOf(4097, 1);
        pictures_["/tall.png"] = pngOf(1, 4097);
        pictures_["/junk.png"] = "this is no picture at all";
        // Begins as a fine 40 by 40 picture and goes past the byte limit through its tail of
        // zeros, so a check of the stated size alone would let it through.
        pictures_["/long.png"] = pngOf(40, 40) + std::string(PictureLimits::maxBytes, '\0');
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before any waiting, so a held request is already known to have arrived while
            // its answer is pending.
            ++hits_[req.path];
            if (req.path == "/held.png") {
                std::unique_lock lock(mutex_);
                // If the gate is already open this returns at once. The ten seconds keep the
                // handler from waiting forever, and after them the picture is sent anyway.
                released_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
                res.set_content(pictures_["/a.png"], "image/png");
                return;
            }
            auto it = pictures_.find(req.path);
            if (it == pictures_.end()) {
                // Reached for paths without an entry, such as "/none.png".
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/png");
        });
        // Bound before the thread starts, so url() knows the port as soon as the constructor is
        // done.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureServer() {
        // Must come first: joining the server's thread while a handler is still held would stall
        // until its wait runs out.
        letGo();
        server_.stop();
        thread_.join();
    }
    void letGo() {
        std::lock_guard lock(mutex_);
        // Stays open from then on, so later requests for the held picture are answered at once.
        open_ = true;
        released_.notify_all();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits(const std::string& path) { return hits_[path].load(); }

private:
    httplib::Server server_;
    std::map<std::string, std::string> pictures_;
    // The counters are atomic, but no lock guards the map itself. Keys must therefore be added
    // before the first request, since the handler looks them up on another thread.
    std::map<std::string, std::atomic<int>> hits_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    int port_ = 0;
    std::thread thread_;
};

class PictureRows : public RowsTest {
protected:
    PictureRows() {
        // A new cache for each test, so no picture counts as already fetched because of an earlier
        // one.
        RowPictures::cache = std::make_shared<platform::TextureCache>();
        for (auto path :
             {"/a.png", "/b.png", "/wide.png", "/tall.png", "/junk.png", "/long.png", "/held.png", "/none.png"})
            server.hits(path);  // every counter exists before the server's thread touches the map
        installPictureFetcher();
    }
    ~PictureRows() override {
        // Requests are ended first, while the cache still exists. The server is a member, so it is
        // destroyed only after this body has run.
        platform::HttpClient::main().shutdown();
        platform::ImageLoader::setFetcher(nullptr);
        RowPictures::cache.reset();
    }

    // Runs frames' worth of main-queue work until the loader has its answer (or a generous guard ends).
    bool waitFor(platform::ImageLoader& loader, const std::string& path) {
        // With 5 ms of sleep a round, the guard ends after at least 10 seconds.
        for (int i = 0; i < 2000; ++i) {
            platform::MainQueue::instance().drain();
            settle();
            // True means that the request was answered, not that the picture loaded, so callers
            // check isLoaded() themselves. The hit count is needed because a client that has not
            // yet sent anything has nothing in flight either.
            if (loader.isLoaded() || (server.hits(path) > 0 && platform::HttpClient::main().inFlight() == 0)) {
                // An answer may be queued between the last drain and the check above, so the queue
                // is emptied once more before the caller looks.
                platform::MainQueue::instance().drain();
                settle();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::shared_ptr<platform::List> friends(std::vector<RowObject> objects) {
        return showList<SocialListItem>(std::move(objects), [](SocialListItem& r) {
            r.nameList1 = r.nameList2 = r.nameListNum = "info-white";
            r.nameList3 = "info-alt";
            r.setPadding(20 * T());
            // Already multiplied by T() here; the test of the arriving picture expects the empty
            // place to be exactly this wide.
            r.iconMinWidth = 80 * T();
        });
    }
    std::shared_ptr<platform::List> chat(std::vector<RowObject> objects) {
        return showList<ChatListItem>(std::move(objects), [](ChatListItem& r) { r.setPadding(10 * T()); });
    }
    // The icon is a row value and not a string, so tests can also pass an empty value or a bool.
    RowObject player(platform::RowValue icon, double place, const std::string& name = "Bo") {
        return {{"icon", icon}, {"numLabel", place}, {"label1", name}, {"label2", "$1K"}, {"label3", "2 days ago"}};
    }
    static std::string atlasNameOf(platform::ImageLoader& loader) { return ThemedStage::atlasName(loader.texture()); }

    PictureServer server;
};

TEST_F(PictureRows, FriendWithoutAPictureShowsNoAvatar) {
    // Covers four ways of having no picture: an empty value, an empty address, an absent key and a
    // value of the wrong type.
    auto list = friends(
        {player(std::monostate{}, 1), player("", 2), RowObject{{"numLabel", 3.0}, {"label1", "Al"}}, player(true, 4)});
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& r = row<SocialListItem>(*list, i);
        EXPECT_EQ(atlasNameOf(*r.picture()), "no-avatar");
        EXPECT_TRUE(r.trophy()->visible()) << "the trophy shows on every row";
    }
    auto& r = row<SocialListItem>(*list, 2);
    EXPECT_EQ(r.numLabel()->text(), "#3");
    EXPECT_EQ(r.label2()->text(), "");
    EXPECT_TRUE(driver().showsText("Al"));

    r.setData(nullptr);
    settle();
    EXPECT_EQ(atlasNameOf(*r.picture()), "no-avatar");
    for (auto* l : {r.label1().get(), r.label2().get(), r.label3().get(), r.numLabel().get()}) EXPECT_EQ(l->text(), "");
}

TEST_F(PictureRows, OddPlacesAreStriped) {
    auto list = friends({player("", 1), player("", 2), player("", 3), RowObject{{"label1", "Nobody"}}});
    // The last row has no place at all and still counts as striped.
    bool expected[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& r = row<SocialListItem>(*list, i);
        EXPECT_EQ(r.isStriped(), expected[i]);
        EXPECT_NEAR(boundsOf(*r.stripe()).height, boundsOf(r).height, 0.5);
    }
    // A long name stays on one line.
    auto& r = row<SocialListItem>(*list, 0);
    // Measured with the short name "Bo", so it gives the height of one line to compare the long
    // name with.
    float oneLine = boundsOf(*r.label1()).height;
    list->updateItemAt(0, player("", 1, std::string(60, 'W')));
    settle();
    EXPECT_NEAR(boundsOf(*r.label1()).height, oneLine, 0.5);
}

TEST_F(PictureRows, FriendPictureArrivesFromItsAddress) {
    auto list = friends({player(server.url("/held.png"), 1)});
    auto& r = row<SocialListItem>(*list, 0);
    settle();
    EXPECT_FALSE(r.picture()->isLoaded()) << "an empty place until the picture arrives";
    // Noted while the picture is still held back, to show later that its arrival moves no text.
    float textX = boundsOf(*r.numLabel()).x;
    EXPECT_NEAR(boundsOf(*r.picture()).width, 80 * T(), 0.5) << "the empty place keeps its width";

    server.letGo();
    ASSERT_TRUE(waitFor(*r.picture(), "/held.png"));
    ASSERT_TRUE(r.picture()->isLoaded());
    EXPECT_EQ(r.picture()->texture()->width(), 40);
    EXPECT_EQ(boundsOf(*r.numLabel()).x, textX) << "the texts stay where they were";

    // Scrolled away and back, a cached picture shows at once, without a second download.
    list->updateItemAt(0, player("", 1));
    settle();
    EXPECT_EQ(atlasNameOf(*r.picture()), "no-avatar");
    list->updateItemAt(0, player(server.url("/held.png"), 1));
    settle();
    EXPECT_TRUE(r.picture()->isLoaded());
    // One hit after two showings proves that the second came from the cache.
    EXPECT_EQ(server.hits("/held.png"), 1);
}

TEST_F(PictureRows, PicturesTooLargeOrBrokenLeaveThePlaceEmpty) {
    // The first two fail by side length, the third is no picture, the fourth is too long and the
    // last gets a 404.
    for (const char* path : {"/wide.png", "/tall.png", "/junk.png", "/long.png", "/none.png"}) {
        SCOPED_TRACE(path);
        auto list = chat({{{"name", "Bo"}, {"time", "1m ago"}, {"text", "hi"}, {"avatar", server.url(path)}}});
        auto& r = row<ChatListItem>(*list, 0);
        // Without this wait the next check would also pass for a picture that is merely still on
        // its way.
        ASSERT_TRUE(waitFor(*r.picture(), path));
        EXPECT_FALSE(r.picture()->isLoaded());
        // A refused picture must not enter the cache either, or the next row with this address
        // would show it.
        EXPECT_FALSE(RowPictures::cache->has(server.url(path)));
        // Takes this round's list off the stage before the next path gets its own.
        list->removeFromParent();
    }
}

TEST_F(PictureRows, ARecycledRowShowsOnlyItsNewPicture) {
    auto list = chat({{{"name", "Bo"}, {"text", "hi"}, {"avatar", server.url("/a.png")}}});
    auto& r = row<ChatListItem>(*list, 0);
    ASSERT_TRUE(waitFor(*r.picture(), "/a.png"));
    ASSERT_TRUE(r.picture()->isLoaded());
    auto first = r.picture()->texture();

    list->updateItemAt(0, RowObject{{"name", "Al"}, {"text", "yo"}, {"avatar", server.url("/held.png")}});
    settle();
    EXPECT_FALSE(r.picture()->isLoaded()) << "the last poster's picture does not stand in for this one";
    server.letGo();
    ASSERT_TRUE(waitFor(*r.picture(), "/held.png"));
    EXPECT_TRUE(r.picture()->isLoaded());
    // Both addresses send the same image, so this compares texture objects and not what they look
    // like.
    EXPECT_NE(r.picture()->texture(), first);

    auto held = r.picture()->texture();
    list->updateItemAt(0, RowObject{{"name", "Cy"}, {"text", "no picture"}, {"avatar", ""}});
    settle();
    // Guards the next comparison, which two null textures would pass.
    ASSERT_NE(SendrixTheme::texture("no-avatar"), nullptr);
    EXPECT_EQ(r.picture()->texture(), SendrixTheme::texture("no-avatar")) << "an empty address shows the no-avatar";
    EXPECT_NE(r.picture()->texture(), held);
}

TEST_F(PictureRows, ChatBubbleIsAsTallAsItsText) {
    std::string longText;
    // Forty times 22 characters gives 880, enough to wrap over several lines.
    for (int i = 0; i < 40; ++i) longText += "a rather long message ";
    auto list = chat({{{"name", "Bo"}, {"time", "5 minutes ago"}, {"text", "hi"}, {"avatar", ""}},
                      {{"name", "Al"}, {"time", "1 hour ago"}, {"text", longText}, {"avatar", ""}}});
    auto& shortRow = row<ChatListItem>(*list, 0);
    auto& longRow = row<ChatListItem>(*list, 1);
    float shortH = boundsOf(shortRow).height, longH = boundsOf(longRow).height;
    EXPECT_GT(longH, shortH + 2 * boundsOf(*shortRow.textLabel()).height) << "a long message wraps and grows";
    for (auto* r : {&shortRow, &longRow}) {
        auto bubble = boundsOf(*r->bubble()), whole = boundsOf(*r);
        EXPECT_NEAR(bubble.width, whole.width, 0.5);
        EXPECT_NEAR(bubble.height, whole.height, 0.5);
        auto text = boundsOf(*r->textLabel());
        EXPECT_NEAR(whole.y + whole.height - (text.y + text.height), 10 * T(), 1)
            << "a margin of bubble under the text";
        // No picture: the texts still start after the picture's least width.
        float p = 10 * T(), s = float(SendrixTheme::iconScale);
        // Margin, picture column, margin: with p at 10 and s at 0.5 the texts start at 10 + 25 +
        // 10 = 45. The chat() helper sets no column width, so the 50 is the row type's own.
        EXPECT_NEAR(text.x - whole.x, p + 50 * s + p, 1);
        EXPECT_NEAR(boundsOf(*r->nameLabel()).x - whole.x, p + 50 * s + p, 1);
    }

    // The same row given a short message becomes short again.
    list->updateItemAt(1, RowObject{{"name", "Al"}, {"time", "1 hour ago"}, {"text", "ok"}, {"avatar", ""}});
    settle();
    // The row has to shrink as well as grow, so a height kept from the long message would fail
    // here.
    EXPECT_NEAR(boundsOf(longRow).height, shortH, 1);

    // The margins are those of the set-up.
    auto textAt = boundsOf(*longRow.textLabel());
    longRow.setPadding(40);
    EXPECT_EQ(boundsOf(*longRow.textLabel()).x, textAt.x);
    EXPECT_EQ(boundsOf(*longRow.textLabel()).y, textAt.y);

    tap(longRow);
    EXPECT_EQ(list->selectedIndex(), 1);
    tap(longRow);
    EXPECT_EQ(list->selectedIndex(), -1);
}

// Losing the object clears the texts but leaves the picture, whereas a friend row goes back to the
// no-avatar. An object with an empty address does replace a chat row's picture.
TEST_F(PictureRows, ChatRowWithoutObjectKeepsItsPicture) {
    auto list = chat({{{"name", "Bo"}, {"text", "hi"}, {"avatar", server.url("/b.png")}}});
    auto& r = row<ChatListItem>(*list, 0);
    ASSERT_TRUE(waitFor(*r.picture(), "/b.png"));
    r.setData(nullptr);
    settle();
    EXPECT_EQ(r.nameLabel()->text(), "");
    EXPECT_EQ(r.textLabel()->text(), "");
    EXPECT_TRUE(r.picture()->isLoaded());
}

TEST(PictureLimitsTest, StatedSizeDecides) {
    auto bytesOf = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    // A JPEG's start: the image marker, one application segment, then the frame header with its size.
    auto jpeg = [](int w, int h) {
        Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF, 0xC0, 0x00, 0x11, 0x08};
        // The height goes before the width, each with its high byte first: for 640 by 480 this
        // appends 1, 224, then 2, 128, then 3.
        for (std::uint8_t byte :
             {std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8), std::uint8_t(w), std::uint8_t(3)})
            b.push_back(byte);
        return b;
    };
    // The PNG cut to 20 bytes still holds its width but ends before its height, so half a size
    // must not be accepted. The GIF is turned down although its stated size is small.
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
    } cases[] = {
        {"small png", bytesOf(pngOf(40, 30)), true},
        {"png at the limit", bytesOf(pngOf(4096, 1)), true},
        {"png too wide", bytesOf(pngOf(4097, 1)), false},
        {"png too tall", bytesOf(pngOf(1, 4097)), false},
        {"png cut short", bytesOf(pngOf(40, 30).substr(0, 20)), false},
        {"small jpeg", jpeg(640, 480), true},
        {"jpeg too large", jpeg(5000, 5000), false},
        {"jpeg without size", jpeg(0, 480), false},
        {"jpeg cut short", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x40}, false},
        {"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0x10, 0x00}, false},
        {"text", bytesOf("<html>not found</html>"), false},
        {"nothing", Bytes{}, false},
    };
    // Non-fatal, so one wrong verdict does not hide the others, and the name of the case tells
    // which one failed.
    for (auto& c : cases) EXPECT_EQ(pictureWithinLimits(c.bytes), c.ok) << c.what;
}

}  // namespace
}  // namespace sendrix
