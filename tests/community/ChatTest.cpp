/*
 * Tests the chat board from the parsing of a single line up to drawn pixels. Some tests hand a
 * made-up reply straight to the page, which fixes its content; others post through the server and
 * tap the screen as a player would. Both start from a ChatScreen whose open must come first, and
 * then read either the list's data or the rows drawn from it. The page is one shared object, so
 * each screen closes it again when it goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CommunityScreen.h"
#include "community/Chat.h"
#include "platform/kit/TextInput.h"
#include "rows/ChatListItem.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix::testing {
namespace {

// A community screen with the chat page on it and helpers to fill and read the board. Tests make
// it as a local variable, so its destructor runs even when an ASSERT leaves the test early.
struct ChatScreen : CommunityScreen {
    using CommunityScreen::CommunityScreen;
    // The page outlives this screen, so without the close the next test would find it still open.
    ~ChatScreen() { Chat::instance().close(); }
    Chat& page = Chat::instance();

    // An ASSERT that fails in here ends only this helper; the test itself goes on with its next
    // line.
    void open() {
        page.init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(page.onStage);
    }
    // "name|time|text" for each row shown; without the time for lines the server stamped.
    std::vector<std::string> rows(bool withTime = true) {
        std::vector<std::string> out;
        // Without a list the result is empty, so a comparison fails with a readable message
        // instead of crashing.
        if (!page.list()) return out;
        // Reads the data behind the list, so rows outside the visible part count as well.
        for (const auto& row : page.list()->dataProvider())
            out.push_back(row.text("name") + "|" + (withTime ? row.text("time") + "|" : "") + row.text("text"));
        return out;
    }
    // The drawn row of the i-th line, once the board is laid out.
    ChatListItem* item(int i) {
        // Rows are built by the layout, so it has to run before one is fetched. The result is null
        // when there is no list or when the row is not a ChatListItem.
        platform::Control::validateAll();
        return page.list() ? dynamic_cast<ChatListItem*>(page.list()->rowAt(i)) : nullptr;
    }
    // Shows the board made of these lines, posted by players 41, 42, ... (name, text each).
    void board(const std::vector<std::pair<std::string, std::string>>& lines) {
        std::string chat;
        int id = 41;
        // Ids count up from 41 in the order given: for Ann and Bob, Ann is player 41 and Bob 42.
        // Each line is stamped 30 seconds back.
        for (const auto& [name, text] : lines) chat += line(now() - 30, std::to_string(id++), name, text) + "\n";
        // Goes in as a successful reply without asking the server, so names and texts can be ones
        // that no test account has.
        page.gotChat(ReplyVars{{"success", "1"}, {"chat", chat}});
        ASSERT_TRUE(settle());
        platform::Control::validateAll();
    }
    platform::Bitmap shot() {
        // Lets the app run on a little first, so that a text set just before the call is in the
        // picture.
        driver().advance(0.1);
        return driver().app().screenshot();
    }

    static double now() { return std::ceil(Utils::getTime(false) / 1000); }
    // The fields are divided by tabs. The fourth is left empty here, and the text is the fifth.
    static std::string line(double posted, const std::string& id, const std::string& name, const std::string& text) {
        return Utils::numberToText(posted) + "\t" + id + "\t" + name + "\t\t" + text;
    }
};

// How many pixels of two boxes of the same picture differ clearly, compared from their top left corners over
// the size they share.
int differing(const platform::Bitmap& picture, platform::Rect a, platform::Rect b) {
    const int w = int(std::min(a.width, b.width)), h = int(std::min(a.height, b.height));
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Box corners are cut down to whole pixels, so both boxes are walked on the pixel
            // grid.
            int ax = int(a.x) + x, ay = int(a.y) + y, bx = int(b.x) + x, by = int(b.y) + y;
            // A pixel that falls outside the picture in either box is left out and so counts as
            // equal.
            if (std::min({ax, ay, bx, by}) < 0 || std::max(ax, bx) >= picture.width ||
                std::max(ay, by) >= picture.height)
                continue;
            std::uint32_t p = picture.at(ax, ay), q = picture.at(bx, by);
            // Compares the three low bytes and leaves the top one out. A difference must exceed
            // 64: 200 against 130 counts, 200 against 140 does not, which keeps slight shading at
            // letter edges from adding up.
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 64) {
                    // A pixel counts once, however many of its channels differ.
                    ++n;
                    break;
                }
        }
    return n;
}

double now() { return ChatScreen::now(); }

std::string line(double posted, const std::string& id, const std::string& name, const std::string& text) {
    return ChatScreen::line(posted, id, name, text);
}

TEST(Shoutbox, LinesSplitIntoRowsWithTheirAges) {
    // A fixed moment passed to rowFor makes the ages exact, whatever the clock says.
    const double t = 1800000000;
    // Ages are cut down to whole units, so 90 seconds show as 1 min, and a stamp of this moment or
    // of the future shows as 1 second. Tabs after the fourth belong to the text, and an empty text
    // still makes a row. An id that is not a whole number above 0 makes none, nor does a line with
    // too few fields.
    struct Case {
        std::string line;
        const char* shown;  // "" for no row
    } cases[] = {
        {line(t - 90, "7", "Ann", "hello"), "Ann|1 min ago|hello"},
        {line(t - 7200, "7", "Ann", "a\ttab\tor two"), "Ann|2 hours ago|a\ttab\tor two"},
        {line(t + 500, "7", "Ann", "from the future"), "Ann|1 second ago|from the future"},
        {line(t, "7", "Ann", ""), "Ann|1 second ago|"},
        {"", ""},
        {line(t, "0", "Nobody", "x"), ""},
        {line(t, "abc", "Nobody", "x"), ""},
        {line(t, "7&x=1", "Nobody", "x"), ""},
        {line(t, "-3", "Nobody", "x"), ""},
        {"1800000000\t7\tAnn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto row = Chat::rowFor(c.line, t);
        if (!*c.shown) {
            EXPECT_FALSE(row);
            continue;
        }
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text("name") + "|" + row->text("time") + "|" + row->text("text"), c.shown);
        // Every line that makes a row was written with id 7, and it must arrive as a number.
        EXPECT_EQ(row->number("userID"), 7);
    }
}

TEST(Shoutbox, BlockedPlayersLinesAreHiddenAndFollowTheList) {
    ChatScreen screen;
    screen.open();
    screen.page.gotChat(ReplyVars{
        {"success", "1"},
        {"chat", line(now() - 30, "41", "Bob", "hi all") + "\n" + line(now() - 60, "42", "Cat", "morning") + "\n"}});
    EXPECT_EQ(screen.rows(), (std::vector<std::string>{"Bob|30 seconds ago|hi all", "Cat|1 min ago|morning"}));
    // The page is not told of the change, so displayChat is called to build the rows again from
    // the lines it already holds.
    DataStore::addBlockList(41);
    screen.page.displayChat();
    EXPECT_EQ(screen.rows(), (std::vector<std::string>{"Cat|1 min ago|morning"}));
    // The same call again takes the player off the list, so both lines come back.
    DataStore::addBlockList(41);
    screen.page.displayChat();
    EXPECT_EQ(screen.rows().size(), 2u);

    // A reply that is not a success keeps the rows.
    screen.page.gotChat(ReplyVars{{"success", "0"}, {"chat", ""}});
    EXPECT_EQ(screen.rows().size(), 2u);
}

TEST(Shoutbox, PostingKeepsTheTextOnlyWhenToldToWait) {
    ChatScreen screen;
    screen.open();
    EXPECT_EQ(screen.requested("chat-get.php"), 1);
    // The input is still empty at this point.
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.requested("chat-send.php"), 0) << "an empty input sends nothing";

    screen.page.input()->setText("typed");
    // A wait above 0 is the one reply here that leaves the text in the input, so the player can
    // send it again later.
    screen.page.gotChat(ReplyVars{{"throttled", "12"}});
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.dialogText(), "You must wait 12 seconds before you can post again");
    EXPECT_EQ(Messages::oCurrentMessage->header, "Please wait");
    EXPECT_EQ(screen.page.input()->text(), "typed");
    ASSERT_TRUE(screen.answer("OK"));
    // A wait of 0, a reply with nothing in it and a success each clear the input. The text is set
    // anew each time, so no pass can profit from the one before.
    for (const ReplyVars& reply : {ReplyVars{{"throttled", "0"}}, ReplyVars{}, ReplyVars{{"success", "1"}}}) {
        screen.page.input()->setText("typed");
        screen.page.gotChat(reply);
        EXPECT_EQ(screen.page.input()->text(), "");
    }
}

TEST(Shoutbox, PostsReachTheBoardAndAuthorsOpenTheirProfile) {
    ChatScreen screen;
    Account bob = screen.player("bob@example.com", "Bob Rider");
    // Posted before the board opens, so the line has to come with the first fetch.
    screen.as(bob, "chat-send.php", "", {{"chat", "Anyone racing tonight?"}});
    screen.open();
    EXPECT_EQ(screen.rows(false), (std::vector<std::string>{"Bob Rider|Anyone racing tonight?"}));

    ASSERT_TRUE(screen.driver().input(1, "Me too!"));
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    ASSERT_EQ(screen.rows().size(), 2u);
    // The newest line stands first, which moves Bob's to row 1, where the taps below look for it.
    EXPECT_EQ(screen.rows(false)[0], "Ann Rider|Me too!");
    EXPECT_EQ(screen.page.input()->text(), "");

    // A second post right after the first: this time the server itself answers that the player
    // must wait.
    ASSERT_TRUE(screen.driver().input(1, "And again"));
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    // With no message up this compares an empty text, so the check fails instead of reading
    // through a null pointer.
    EXPECT_EQ(Messages::oCurrentMessage ? Messages::oCurrentMessage->header : "", "Please wait");
    EXPECT_EQ(screen.page.input()->text(), "And again");
    ASSERT_TRUE(screen.answer("OK"));
    EXPECT_EQ(screen.rows().size(), 2u);

    // The author's line opens the profile over the board; the next tap on it opens it again.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(screen.tapRow(*screen.page.list(), 1));
        ASSERT_TRUE(screen.settle());
        ASSERT_TRUE(User::onStage);
        // The profile records the page it was opened from.
        EXPECT_EQ(User::sOrigin, "Chat");
        EXPECT_EQ(User::nUserID, bob.number());
        User::close();
        ASSERT_TRUE(screen.settle());
        // Closing the profile must bring the board back, or the second pass would have no row to
        // tap.
        EXPECT_TRUE(screen.page.container->visible());
    }
    ASSERT_TRUE(screen.tapName("back"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(screen.page.onStage);
}

TEST(Shoutbox, OnAPhoneBlockingTheAuthorTakesTheLineAway) {
    ChatScreen screen({2340, 1080, 400, "android"});
    Account bob = screen.player("bob@example.com", "Bob Rider");
    screen.as(bob, "chat-send.php", "", {{"chat", "Buy my horses!"}});
    screen.open();
    ASSERT_EQ(screen.rows().size(), 1u);
    screen.screenshot("shoutbox-2340");
    ASSERT_TRUE(screen.tapRow(*screen.page.list(), 0));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::onStage);
    ASSERT_TRUE(screen.tap("BLOCK"));
    ASSERT_TRUE(screen.settle());
    // Blocking asks for a confirmation first; the profile closes once it is given.
    ASSERT_TRUE(screen.answer("Yes"));
    EXPECT_FALSE(User::onStage);
    EXPECT_TRUE(screen.rows().empty()) << "the line goes at once, without a new fetch";
    // Still the one fetch made on opening, which shows that the row was removed from the lines
    // already held.
    EXPECT_EQ(screen.requested("chat-get.php"), 1);
}

TEST(Shoutbox, NamesShowAsTypedOnOneLightLine) {
    ChatScreen screen;
    screen.open();
    const std::string italic = "Carl <i>Canter</i>", big = "Dot <font size='40' color='#ff0000'>BIG</font>",
                      long_ =
                          "Bartholomew Fitzwilliam Montgomery Ravenscroft of Kestrel Park, Greywater Stables, "
                          "Oakridge Farm, Red Hollow Stud and the Silver Birch Racing Syndicate of the Northern Downs";
    // The plain name in row 0 is the yardstick: the other three rows must match its height, font
    // and colour.
    screen.board({{"Ann", "hi"}, {italic, "hi"}, {big, "hi"}, {long_, "hi"}});
    ChatListItem* plain = screen.item(0);
    ASSERT_NE(plain, nullptr);
    const float oneLine = plain->nameLabel()->textRenderer()->textHeight();
    for (int i = 1; i <= 3; ++i) {
        ChatListItem* row = screen.item(i);
        ASSERT_NE(row, nullptr);
        const platform::Label& name = *row->nameLabel();
        SCOPED_TRACE(name.text());
        EXPECT_EQ(name.textRenderer()->ownText(), name.text()) << "the markup shows as the letters typed";
        EXPECT_FALSE(name.textRenderer()->isHtml());
        EXPECT_EQ(name.textRenderer()->textHeight(), oneLine) << "one line in the row's own size";
        EXPECT_EQ(name.textFormat().color, 0xFFFFFFu) << "light on the dark bubble";
        EXPECT_EQ(name.textFormat().font, plain->nameLabel()->textFormat().font);
        // The half pixel allows for rounding in the measured text width.
        EXPECT_LE(name.textRenderer()->textWidth(), name.width() + 0.5f) << "clear of the time beside it";
        EXPECT_LE(name.x() + name.width(), row->timeLabel()->x());
    }
    // A text block with no width set measures the whole name in the row's own format. That it is
    // wider than the label proves the name was really too long, so the checks above did test a cut
    // one.
    platform::TextBlock whole;
    whole.setFormat(screen.item(3)->nameLabel()->textFormat());
    whole.setText(long_);
    EXPECT_GT(whole.textWidth(), screen.item(3)->nameLabel()->width()) << "the long name ends in an ellipsis";
}

TEST(Shoutbox, ALongWordWrapsInsideItsBubble) {
    const std::string word(200, 'W');  // the server's longest line, without a blank
    for (Size size : {Size{}, Size{2340, 1080, 400, "android"}}) {
        SCOPED_TRACE(size.width);
        ChatScreen screen(size);
        screen.open();
        // The short second line gives the height of a single line, and the long word must take at
        // least three of them.
        screen.board({{"Ann", word}, {"Bob", "hi"}});
        ChatListItem *row = screen.item(0), *shortRow = screen.item(1);
        ASSERT_TRUE(row && shortRow);
        const platform::Label& text = *row->textLabel();
        EXPECT_EQ(text.textRenderer()->ownText(), word) << "every letter is kept";
        EXPECT_GE(text.textRenderer()->textHeight(), 3 * shortRow->textLabel()->textRenderer()->textHeight());
        // Both boxes are measured against the same target, so their edges can be compared
        // directly.
        const platform::Rect bubble = row->bubble()->boundsIn(nullptr), box = text.boundsIn(nullptr);
        EXPECT_LE(text.textRenderer()->textWidth(), text.width() + 0.5f);
        // The text must end before the bubble's inner padding and not merely inside its edge.
        EXPECT_LE(box.x + text.textRenderer()->textWidth(), bubble.x + bubble.width - row->padding() + 0.5f);
        EXPECT_LE(box.y + box.height, bubble.y + bubble.height) << "the row grows with its lines";
    }
}

TEST(Shoutbox, ScreenshotsOfLinesAsPlayersTypeThem) {
    for (Size size : {Size{}, Size{2340, 1080, 400, "android"}}) {
        ChatScreen screen(size);
        screen.open();
        // Markup in names, a word without a blank, Chinese, Japanese and Korean letters with
        // emoji, and a name too long for its row. The test checks only that the picture could be
        // taken; how it looks is for a person to judge.
        screen.board(
            {{"Carl <i>Canter</i>", "Who else races tonight?"},
             {"Dot <font size='40' color='#ff0000'>BIG</font>", std::string(200, 'W')},
             {"\u674E\u660E",
              "\u4F60\u597D\uFF01\u3053\u3093\u306B\u3061\u306F \uC548\uB155\uD558\uC138\uC694 \U0001F600\U0001F40E"},
             {"Bartholomew Fitzwilliam Montgomery Ravenscroft of Kestrel Park, Greywater Stables, Oakridge Farm, Red "
              "Hollow Stud and the Silver Birch Racing Syndicate",
              "A long name"}});
        screen.page.input()->setText("\u9A6C\u8D5B\u4ECA\u665A \U0001F3C7");
        // The width is part of the name, so the second size does not overwrite the first one's
        // picture.
        EXPECT_TRUE(screen.screenshot("shoutbox-as-typed-" + std::to_string(size.width)));
    }
}

TEST(Shoutbox, EveryScriptsLettersAreDrawnOnTheBoardAndInTheInput) {
    ChatScreen screen;
    screen.open();
    const std::string missing = "\U0010FFFD";  // a letter no face has: the missing-glyph box
    const char* letters[] = {"\u4F60", "\u306E", "\uD55C", "\U0001F600"};  // 你 の 한 😀
    // Row 0 shows the missing-glyph box, and the letters follow in rows 1 to 4.
    std::vector<std::pair<std::string, std::string>> lines = {{"Ann", missing}};
    for (const char* letter : letters) lines.push_back({"Ann", letter});
    screen.board(lines);
    platform::Bitmap picture = screen.shot();
    auto textBox = [&](int i) { return screen.item(i)->textLabel()->textRenderer()->boundsIn(nullptr); };
    // Fetches the last row, number 4, before textBox reads through the row pointers.
    ASSERT_NE(screen.item(int(std::size(letters))), nullptr);
    // A letter that no face has would be drawn as the same box as row 0, and the count would stay
    // near 0. Letter i stands in row i + 1.
    for (std::size_t i = 0; i < std::size(letters); ++i)
        EXPECT_GT(differing(picture, textBox(int(i) + 1), textBox(0)), 20) << letters[i] << " drawn, not as missing";

    // The input's place is taken once and used for both pictures, so only what is drawn inside it
    // can differ.
    const platform::Rect input = screen.page.input()->boundsIn(nullptr);
    screen.page.input()->setText(missing);
    platform::Bitmap boxed = screen.shot();
    screen.page.input()->setText(letters[0]);
    platform::Bitmap drawn = screen.shot();
    int changed = 0;
    for (int y = int(input.y); y < int(input.y + input.height); ++y)
        for (int x = int(input.x); x < int(input.x + input.width); ++x)
            if (boxed.at(x, y) != drawn.at(x, y)) ++changed;
    EXPECT_GT(changed, 20) << "the input draws the letter too";
}

TEST(Shoutbox, TheInputStopsAtTheLongestLineTheServerTakes) {
    ChatScreen screen;
    screen.open();
    std::string typed;
    // 250 letters make 750 bytes. The limit is counted in letters, so exactly MaxLineChars of them
    // must remain, with none cut in the middle.
    for (int i = 0; i < 250; ++i) typed += "\u9A6C";  // 马, three bytes each
    ASSERT_TRUE(screen.driver().input(1, typed));
    std::string kept;
    for (int i = 0; i < Chat::MaxLineChars; ++i) kept += "\u9A6C";
    EXPECT_EQ(screen.page.input()->text(), kept);
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.rows(false), (std::vector<std::string>{"Ann Rider|" + kept})) << "the server takes it whole";
}

TEST(Shoutbox, AnAuthorWithoutAPictureShowsTheNoAvatarPicture) {
    ChatScreen screen;
    screen.open();
    screen.board({{"Ann", "hi"}});
    ChatListItem* row = screen.item(0);
    ASSERT_NE(row, nullptr);
    // If the atlas lacked the picture, the comparison below could pass with null on both sides.
    ASSERT_NE(SendrixTheme::texture("no-avatar"), nullptr);
    EXPECT_EQ(row->picture()->texture(), SendrixTheme::texture("no-avatar"));
    EXPECT_GT(row->picture()->width(), 0);
}

TEST(Shoutbox, Screenshot) {
    ChatScreen screen;
    Account bob = screen.player("bob@example.com", "Bob Rider"), cat = screen.player("cat@example.com", "Cat");
    // Two players post one line each, because a second post by the same player so soon would be
    // told to wait.
    screen.as(bob, "chat-send.php", "", {{"chat", "Anyone racing in the Grand Ascendant tonight?"}});
    screen.as(cat, "chat-send.php", "",
              {{"chat",
                "My filly Silver Comet just won her third race in a row, and the "
                "prize money paid for a new saddle. Good luck everyone!"}});
    screen.open();
    EXPECT_TRUE(screen.screenshot("shoutbox-1280"));
}

}  // namespace
}  // namespace sendrix::testing
