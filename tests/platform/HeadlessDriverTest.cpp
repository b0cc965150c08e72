/*
 * Drives a stage without a window through HeadlessDriver, by direct calls and by text scripts, and
 * checks what the controls received and what the screenshots show. The driver finds a control by
 * its exact text, its name or its place among the inputs, and refuses one that is hidden, covered
 * or closed to touches. Scripts stop at the first failing line with result 1 and a message. Later
 * tests cover settling, filters, clipping, a lost drawing context and a stopped stage. The main
 * clock and main queue are shared by the process, so tests measure differences or finish what they
 * begin.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/Activity.h"
#include "platform/kit/List.h"
#include "platform/kit/ListRow.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/DropShadowFilter.h"
#include "platform/anim/FrameClock.h"
#include "platform/scene/GlowFilter.h"
#include "platform/scene/Image.h"
#include "platform/render/ImageFile.h"
#include "TempFolder.h"
#include "support/HeadlessTest.h"
#include "platform/net/MainQueue.h"
#include "platform/scene/Quad.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// A button as the control kit will make one: a skin and a label, answering with the label's text.
class TestButton : public Container {
public:
    TestButton(std::string label, Color color) : label_(std::move(label)) {
        skin = make<Quad>(240, 80, color);
        auto text = make<TextField>(label_, 32);
        // Touches pass through the label to the skin, so the words do not cover their own button.
        text->setTouchable(false);
        text->setPosition(20, 20);
    }
    // Lets the driver find the button itself by its label.
    std::string ownText() const override { return label_; }
    std::shared_ptr<Quad> skin;

private:
    std::string label_;
};

// Records what the driver enters: setInputText replaces the text, as the input command needs,
// while handleTextInput appends, as typing does. ownText returns the current contents, so the
// texts and expect commands see them.
class TestInput : public Quad {
public:
    TestInput() : Quad(200, 40, 0x444444) {}
    bool isTextInput() const override { return true; }
    void setInputText(const std::string& t) override { text = t; }
    void handleTextInput(const std::string& t) override { text += t; }
    std::string ownText() const override { return text; }
    std::string text;
};

// The tests that read their screenshots back keep them in a folder of their own: other test programs on this
// machine (the other build, other checkouts) write shots of the same names into the shared temp folder.
TempFolder& shots() {
    // Created at the first call and kept until the program ends, so the tests share one folder and
    // must use different shot names.
    static TempFolder folder;
    return folder;
}
std::string shotFile(const std::string& name) { return (shots() / (name + ".png")).string(); }

// A script that must stop, and the words its report must hold.
struct ScriptFailure {
    const char* script;
    const char* message;
};
// Runs each script on its own streams, so one message cannot satisfy the check of another. The
// driver and stage carry over, though: lines before the failing one take effect, and a tap there
// still reaches its handler. The array size is deduced from the argument.
template <std::size_t N>
void expectFailures(HeadlessDriver& driver, const ScriptFailure (&failures)[N]) {
    for (const auto& f : failures) {
        SCOPED_TRACE(f.script);
        std::istringstream in(f.script);
        std::ostringstream o, e;
        EXPECT_EQ(driver.runScript(in, o, e), 1);
        EXPECT_NE(e.str().find(f.message), std::string::npos) << e.str();
    }
}

std::uint32_t pixelAt(const std::string& file, int x, int y) {
    Bitmap b = loadImageFile(file);
    // A position beyond the picture gives a value that no pixel can equal, because real results
    // are masked to 24 bits. A shot of the wrong size therefore fails the comparison.
    if (x >= b.width || y >= b.height) return 0xDEADBEEF;
    // Drops the alpha byte, so expected colours are written as plain RRGGBB.
    return b.at(x, y) & 0xFFFFFF;
}

}  // namespace

TEST_F(HeadlessTest, TapsAButtonByTextAndTakesAScreenshot) {
    stage().setBackgroundColor(0x203040);
    auto status = stage().make<TextField>("Waiting", 28);
    status->setPosition(40, 40);
    auto go = stage().make<TestButton>("GO", 0x2E8B57);
    go->setPosition(520, 320);
    auto hidden = stage().make<TestButton>("HIDDEN", 0x8B2E2E);
    hidden->setVisible(false);
    int taps = 0;
    go->onTap.connect([&](TapEvent&) { status->setText("Tapped " + std::to_string(++taps)); });
    hidden->onTap.connect([&](TapEvent&) { ADD_FAILURE() << "an invisible button was tapped"; });

    // The button holds GO twice, in ownText and in its label, yet it is listed once. The hidden
    // button is left out.
    EXPECT_EQ(driver.texts(), (std::vector<std::string>{"Waiting", "GO"}));
    ASSERT_TRUE(driver.tap("GO"));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(driver.showsText("Tapped 1"));
    EXPECT_FALSE(driver.tap("HIDDEN"));
    EXPECT_FALSE(driver.tap("G"));  // exact text only
    EXPECT_NE(driver.error().find("'G'"), std::string::npos);
    auto veil = stage().make<Quad>(1280, 720, 0x000000);
    veil->setAlpha(0.5f);
    EXPECT_FALSE(driver.tap("GO"));  // a modal veil covers it
    EXPECT_NE(driver.error().find("covered"), std::string::npos);
    EXPECT_EQ(taps, 1);
    // Removed before the screenshot, since a half-transparent black sheet would darken the colours
    // compared below.
    veil->removeFromParent(true);

    driver.setShotsFolder(shots().path().string());
    ASSERT_TRUE(driver.screenshot("tapped"));
    std::string file = shotFile("tapped");
    ASSERT_TRUE(std::filesystem::exists(file));
    // The button spans x 520 to 760 and y 320 to 400, so this point lies 10 pixels inside its
    // lower left corner.
    EXPECT_EQ(pixelAt(file, 530, 390), 0x2E8B57u);  // the button's skin, away from its label
    EXPECT_EQ(pixelAt(file, 5, 700), 0x203040u);
    // A shot name that climbs out of the shots folder is refused.
    EXPECT_FALSE(driver.screenshot("../escape"));
}

// A list row: a skin that takes the touches and labels that do not.
TEST_F(HeadlessTest, TapsARowByTheWordsOnItUnlessSomethingCoversThem) {
    auto row = stage().make<ListRow>();
    // The row has no text of its own. The driver finds the label by its words, and the tap lands
    // on this skin and reaches the row's onTap.
    row->make<Quad>(400, 60, 0x336699);
    auto name = row->make<TextField>("Fast Shoe", 24);
    name->setTouchable(false);
    name->setPosition(10, 10);
    // A child of the stage rather than of the row, so no touchable control stands behind these
    // words.
    auto price = stage().make<TextField>("$600", 24);
    price->setTouchable(false);
    price->setPosition(600, 10);
    int taps = 0;
    row->onTap.connect([&](TapEvent&) { ++taps; });

    ASSERT_TRUE(driver.tap("Fast Shoe")) << driver.error();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(driver.tap("$600")) << "words on nothing that takes touches";
    auto veil = stage().make<Quad>(1280, 720, 0x000000);
    EXPECT_FALSE(driver.tap("Fast Shoe")) << "a veil covers the row";
    EXPECT_EQ(taps, 1);
    veil->removeFromParent(true);
    // The veil is gone by now, so the refusal below can come only from the row's own setting.
    row->setTouchable(false);
    EXPECT_FALSE(driver.tap("Fast Shoe")) << "a row that takes no touches";
    EXPECT_EQ(taps, 1);
}

TEST_F(HeadlessTest, ScriptsRunLineByLineAndNameTheFailingLine) {
    auto ok = stage().make<TestButton>("OK", 0x336699);
    auto first = stage().make<TestInput>();
    // Creation order and screen order differ on purpose: the first input made lies to the right of
    // the second, so inputs 1, 2 and 3 are second, first and third.
    first->setPosition(300, 100);
    auto second = stage().make<TestInput>();
    second->setPosition(50, 100);
    auto third = stage().make<TestInput>();
    third->setPosition(50, 200);
    int taps = 0;
    ok->onTap.connect([&](TapEvent&) { ++taps; });

    std::istringstream script(R"(# a comment
tap OK
input 1 left
input 3 below
input 2 right
type !
texts
wait 0.5
settle 1
expect below
quit
tap nothing here
)");
    std::ostringstream out, err;
    // The last line of the script would fail, so a result of 0 also shows that quit ends the run
    // before reaching it.
    EXPECT_EQ(driver.runScript(script, out, err), 0) << err.str();
    EXPECT_EQ(taps, 1);
    // Reading order: the row at y 100 left to right, then the row below.
    EXPECT_EQ(second->text, "left");
    // The type command names no input and goes to the one filled last. Here that is input 2, whose
    // "right" becomes "right!".
    EXPECT_EQ(first->text, "right!");
    EXPECT_EQ(third->text, "below");
    // The texts command lists in the order the objects were added, not in reading order, so
    // "right!" comes before "left".
    EXPECT_NE(out.str().find("text: OK\ntext: right!\ntext: left\ntext: below\n"), std::string::npos) << out.str();

    const ScriptFailure failures[] = {
        {"tap OK\n\ntap Cancel\n", "line 3: tap Cancel"},
        {"expect Nowhere\n", "line 1: expect Nowhere"},
        {"input 4 x\n", "no text input 4"},
        {"wait soon\n", "wait wants seconds"},
        {"tapat 10\n", "tapat wants X Y"},
        {"key home\n", "key wants back, menu or search"},
        {"wait -1\n", "wait wants seconds"},
        {"wait\n", "wait wants seconds"},
        {"settle soon\n", "settle wants seconds"},
        {"settle -2\n", "settle wants seconds"},
        {"tapat 1 2 3\n", "tapat wants X Y"},
        {"tapat x y\n", "tapat wants X Y"},
        {"key\n", "key wants back, menu or search, not ''"},
        {"input\n", "input wants N TEXT or NAME TEXT"},
        {"input nobody x\n", "line 1: input nobody x"},
        {"expect OK\nexpect Cancel\n", "line 2: expect Cancel"},
        {"jump\n", "unknown command 'jump'"},
    };
    expectFailures(driver, failures);
}

TEST_F(HeadlessTest, ControlsAreFoundByNameInCodeAndInScripts) {
    // An icon button: no text of its own, only a name. A second one of the same name lies under a cover.
    auto arrow = stage().make<Quad>(60, 60, 0x336699);
    arrow->setName("right-arrow");
    arrow->setPosition(1200, 330);
    auto covered = stage().make<Quad>(60, 60, 0x993366);
    covered->setName("covered");
    covered->setPosition(100, 600);
    auto cover = stage().make<Quad>(200, 120, 0x000000);
    // The cover spans x 50 to 250 and y 580 to 700, and the control x 100 to 160 and y 600 to 660,
    // so no part of the control is left to tap.
    cover->setPosition(50, 580);
    auto deaf = stage().make<Quad>(60, 60, 0x669933);
    deaf->setName("deaf");
    deaf->setPosition(400, 600);
    // In plain view but closed to touches, which must give a different message from a name that is
    // not found.
    deaf->setTouchable(false);
    auto email = stage().make<TestInput>();
    email->setName("email");
    email->setPosition(50, 100);
    auto password = stage().make<TestInput>();
    password->setName("password");
    password->setPosition(50, 200);
    int arrowTaps = 0;
    arrow->onTap.connect([&](TapEvent&) { ++arrowTaps; });
    covered->onTap.connect([&](TapEvent&) { ADD_FAILURE() << "a covered control was tapped"; });

    ASSERT_TRUE(driver.tapName("right-arrow")) << driver.error();
    EXPECT_EQ(arrowTaps, 1);
    ASSERT_TRUE(driver.typeInto("password", "secret-1")) << driver.error();
    EXPECT_EQ(password->text, "secret-1");
    // Shows that the name chose the field: the email input comes first in reading order and stays
    // empty.
    EXPECT_EQ(email->text, "");

    // The first word after input picks the field and the rest of the line is the text, so "gallop
    // 7" keeps its space. It replaces the "secret-1" entered above.
    std::istringstream script("tapname right-arrow\ninput email rider@example.com\ninput 2 gallop 7\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.runScript(script, out, err), 0) << err.str();
    EXPECT_EQ(arrowTaps, 2);
    EXPECT_EQ(email->text, "rider@example.com");
    EXPECT_EQ(password->text, "gallop 7") << "a number picks the input by its place, as before";

    // The name right-arrow exists on the stage, but it belongs to a plain Quad, so input must not
    // accept it.
    const ScriptFailure failures[] = {
        {"tapname left-arrow\n", "nothing visible is named 'left-arrow'"},
        {"tapname covered\n", "covered by something else"},
        {"tapname deaf\n", "'deaf' shows but takes no touches"},
        {"input right-arrow x\n", "no visible text input is named 'right-arrow'"},
        {"input\n", "input wants N TEXT or NAME TEXT"},
    };
    expectFailures(driver, failures);
    // None of the failing scripts may have tapped the arrow on its way to the error.
    EXPECT_EQ(arrowTaps, 2);
    arrow->setVisible(false);
    EXPECT_FALSE(driver.tapName("right-arrow")) << "a hidden control is not there to tap";
}

TEST_F(HeadlessTest, AListRowIsTappedByAnyOfItsTexts) {
    // A row as the lists make them: a skin that takes touches, labels that do not.
    auto row = stage().make<ListRow>();
    row->setPosition(100, 100);
    row->make<Quad>(400, 80, 0x336699);
    // Both labels belong to the same row, so either text must lead to the same onTap.
    for (auto [text, y] : {std::pair{"Science Lab Pass", 10.0f}, std::pair{"12 days left", 45.0f}}) {
        auto label = row->make<TextField>(text, 24);
        label->setTouchable(false);
        label->setPosition(20, y);
    }
    auto heading = stage().make<TextField>("CITY HALL", 24);
    heading->setTouchable(false);
    heading->setPosition(100, 20);
    int taps = 0;
    row->onTap.connect([&](TapEvent&) { ++taps; });

    std::istringstream script("tap Science Lab Pass\ntap 12 days left\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.runScript(script, out, err), 0) << err.str();
    EXPECT_EQ(taps, 2);

    auto cover = stage().make<Quad>(400, 40, 0x000000);
    // Covers y 100 to 140, the upper half of the row. The first label starts at y 110 and is
    // hidden, while the second starts at y 145 and stays clear.
    cover->setPosition(100, 100);
    const ScriptFailure failures[] = {
        {"tap CITY HALL\n", "nothing visible and touchable reads 'CITY HALL'"},  // a heading is no control
        {"tap Science Lab Pass\n", "covered by something else"},
    };
    expectFailures(driver, failures);
    // The words "12 days left" are still uncovered, so the refusal is due to this setting and not
    // to the cover.
    row->setTouchable(false);
    EXPECT_FALSE(driver.tap("12 days left")) << "a row that takes no touches is not there to tap";
    EXPECT_EQ(taps, 2);
}

TEST_F(HeadlessTest, ADragScrollsThePanelUnderTheText) {
    // A panel showing three of twelve rows; a drag on a row scrolls it and taps nothing.
    auto panel = stage().make<ScrollContainer>();
    panel->setSize(400, 300);
    panel->setPosition(100, 100);
    int taps = 0;
    for (int i = 0; i < 12; ++i) {
        auto row = panel->make<Quad>(400, 100, i % 2 ? 0x336699 : 0x446688);
        // Twelve rows of 100 make 1200 of content in a view of 300. Row 6 starts at 500 and is out
        // of sight until the panel has scrolled.
        row->setPosition(0, float(i) * 100);
        // The handler sits on every row, so a drag mistaken for a tap is counted wherever it
        // begins or ends.
        row->onTap.connect([&](TapEvent&) { ++taps; });
        auto label = panel->make<TextField>("Row " + std::to_string(i + 1), 24);
        label->setTouchable(false);
        label->setPosition(20, float(i) * 100 + 30);
    }
    driver.advance(0.1);
    ASSERT_FALSE(driver.showsText("Row 6"));

    // The last word is the direction and the words before it are the text to take hold of. Row 2
    // lies at 100 to 200, inside the view at the start.
    std::istringstream script("drag Row 2 up\nsettle\n");
    std::ostringstream out, err;
    ASSERT_EQ(driver.runScript(script, out, err), 0) << err.str();
    EXPECT_GT(panel->verticalScrollPosition(), 100.0f);
    EXPECT_TRUE(driver.showsText("Row 6"));
    EXPECT_EQ(taps, 0);
    // The position reached by the first drag. Dragging down must bring it back below this value.
    const float down = panel->verticalScrollPosition();
    ASSERT_TRUE(driver.drag("Row 5", "down")) << driver.error();
    driver.settle();
    EXPECT_LT(panel->verticalScrollPosition(), down);

    // Row 12 exists but lies outside the view, so it cannot be taken hold of. In the last script
    // "up" is the sole word, which leaves no text to look for.
    const ScriptFailure failures[] = {
        {"drag Row 12 up\n", "nothing visible reads 'Row 12'"},
        {"drag Row 5 sideways\n", "drag wants up, down, left or right, not 'sideways'"},
        {"drag up\n", "drag wants TEXT and up, down, left or right"},
    };
    expectFailures(driver, failures);
}

TEST_F(HeadlessTest, SettleWaitsForActivityAndQueuedWork) {
    bool replied = false;
    // Marks work as pending, so settle must keep going until the matching end() in the last run of
    // poll.
    Activity::begin();
    // A reply that arrives a while later, as the network would post it.
    auto deadline = std::make_shared<int>(20);
    // Posts itself again until the count reaches 0: runs 1 to 19 repost and run 20 replies. It
    // captures itself by reference, so the local must outlive the queued calls, which the settle
    // below ensures by waiting for the last one.
    std::function<void()> poll = [&, deadline] {
        if (--*deadline > 0) {
            MainQueue::instance().post(poll);
            return;
        }
        replied = true;
        Activity::end();
    };
    MainQueue::instance().post(poll);
    EXPECT_TRUE(driver.settle(5));
    EXPECT_TRUE(replied);

    // Stands for work that does not finish while this object exists, so settle can end only by its
    // time limit and must then report false.
    Activity::Hold stuck;
    EXPECT_FALSE(driver.settle(0.2));  // gives up after the limit instead of hanging
}

TEST_F(HeadlessTest, LiveRunsExactlyItsSecondsOfFrames) {
    // Paced by the wall clock, the client's clock ends exactly the seconds asked for later.
    double before = FrameClock::main().now();
    std::istringstream script("live 0.25\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.runScript(script, out, err), 0) << err.str();
    // The tolerance is far below one frame, so an extra or missing frame would show, however long
    // the frames really took.
    EXPECT_NEAR(FrameClock::main().now() - before, 0.25, 1e-9);
    const ScriptFailure failures[] = {{"live\n", "live wants seconds"}, {"live -1\n", "live wants seconds"}};
    expectFailures(driver, failures);
}

TEST_F(HeadlessTest, CustomCommandsExtendScripts) {
    // The handler gets the words after the command name and the script's output stream. Returning
    // true lets the script go on and end with 0.
    driver.addCommand("sounds", [](HeadlessDriver&, const std::string& args, std::ostream& out) {
        out << "sound: " << args << "\n";
        return true;
    });
    std::istringstream in("sounds click\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.runScript(in, out, err), 0);
    EXPECT_EQ(out.str(), "sound: click\n");
}

TEST_F(HeadlessTest, GlowAndShadowSurroundTheShape) {
    stage().setBackgroundColor(0x000000);
    // Covers 200 to 300 on both axes. The samples below lie 4 pixels outside its left and bottom
    // edges, where the glow must be strong, and 50 pixels to the left, where it must be gone.
    auto glowing = stage().make<Quad>(100, 100, 0xFF0000);
    glowing->setPosition(200, 200);
    glowing->setFilter(std::make_shared<GlowFilter>(0x00FF00, 1, 16, 2, 2));
    auto shadowed = stage().make<Quad>(100, 100, 0xFFFFFF);
    shadowed->setPosition(600, 200);
    // A distance of 12 at 0.785398 radians, or 45 degrees, moves the shadow about 8.5 pixels right
    // and down. It reaches about 708, so the point 704, 304 lies in it but outside the square,
    // which ends at 700 and 300.
    shadowed->setFilter(std::make_shared<DropShadowFilter>(12, 0.785398f, 0x0000FF, 1, 2, 1, 1));
    driver.setShotsFolder(shots().path().string());
    ASSERT_TRUE(driver.screenshot("filters"));
    std::string file = shotFile("filters");
    // Takes the middle byte of RRGGBB, since blurred edges are compared by strength and not by
    // exact colour.
    auto green = [](std::uint32_t p) { return (p >> 8) & 0xFF; };
    EXPECT_EQ(pixelAt(file, 250, 250), 0xFF0000u);  // the shape itself stays on top
    EXPECT_GT(green(pixelAt(file, 196, 250)), 100u);
    EXPECT_GT(green(pixelAt(file, 250, 304)), 100u);
    EXPECT_EQ(pixelAt(file, 150, 250), 0u);  // the halo fades within its reach
    // The shadow falls to the lower right only.
    EXPECT_GT(pixelAt(file, 704, 304) & 0xFF, 100u);
    // Five pixels beyond the upper left corner, on the side away from the shadow.
    EXPECT_EQ(pixelAt(file, 595, 195), 0u);
    EXPECT_EQ(pixelAt(file, 650, 250), 0xFFFFFFu);
}

TEST(HeadlessClient, RunsAScriptAndFailsOnTheBadLine) {
    namespace fs = std::filesystem;
    TempFolder folder;  // of its own: another run of the suite may run the client at the same time
    const fs::path& dir = folder.path();
    // Runs the built client as a separate process with the given script and returns its exit code,
    // or -1 if a signal ended it. Both output streams go to out.txt, which each run overwrites.
    auto run = [&](const std::string& body, const std::string& extra = {}) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the client starts.
        std::ofstream(dir / "script.txt") << body;
        std::string cmd = std::string(SENDRIX_TEST_CLIENT_BIN) + " --headless --size 800x600" + extra + " --script " +
            (dir / "script.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    fs::remove_all(dir / "shots");
    // The client starts on its title menu; a fresh data folder keeps the run off the developer's own.
    std::string data = " --data-dir " + (dir / "data").string();
    // Includes the data folder argument, so the first run gets both options in one string.
    std::string shots = " --shots " + (dir / "shots").string() + data;
    EXPECT_EQ(run("tap PLAY\nsettle\nexpect Account Selection\nscreenshot client\n", shots), 0);
    EXPECT_TRUE(fs::exists(dir / "shots" / "client.png"));
    EXPECT_EQ(run("tap PLAY\nexpect Taps: 2\n", data), 1);
    // Holds the output of the second run alone, because its redirection replaced that of the
    // first.
    std::ifstream out(dir / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("line 2"), std::string::npos) << text;
}

TEST_F(HeadlessTest, DisposedContextComesBackWithEveryPicture) {
    stage().setBackgroundColor(0x000000);
    // One picture that keeps its pixels and one that must be handed them again by its owner.
    auto kept = stage().make<Image>(Texture::fromBitmap(Bitmap(50, 50, 0xFFFF8000)));
    // The false makes this texture not keep its pixels, so after the context is lost they come
    // from the restore handler below.
    auto reread = Texture::fromBitmap(Bitmap(50, 50, 0xFF0080FF), 1, false);
    reread->setRestoreHandler([] { return Bitmap(50, 50, 0xFF0080FF); });
    // Moved to x 100, clear of the first picture, so the two samples at x 25 and x 125 test one
    // texture each.
    stage().make<Image>(reread)->setX(100);
    int announced = 0;
    stage().onContextCreated.connect([&] { ++announced; });
    driver.advance(HeadlessDriver::Step);

    // Plays the loss of the drawing context in the background: the stage is stopped before its
    // context goes and started again afterwards. The screenshot then has to be drawn from restored
    // textures.
    stage().stop();
    stage().disposeContext();
    stage().start();
    driver.setShotsFolder(shots().path().string());
    ASSERT_TRUE(driver.screenshot("restored"));
    std::string file = shotFile("restored");
    // The signal must come once for the new context, not once for each restored texture.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(pixelAt(file, 25, 25), 0xFF8000u);
    EXPECT_EQ(pixelAt(file, 125, 25), 0x0080FFu);

    // One object alone into a bitmap, as the game draws art into textures.
    Bitmap alone = stage().drawToBitmap(*kept, 2);
    // Drawn at scale 2, the 50 pixel picture becomes 100 wide. The comparison below reads the
    // bitmap directly, so the alpha byte FF is part of the expected value.
    ASSERT_EQ(alone.width, 100);
    EXPECT_EQ(alone.at(50, 50), 0xFFFF8000u);
}

TEST_F(HeadlessTest, ClipRegionHidesScrolledContentAlsoAfterAFilter) {
    stage().setBackgroundColor(0x000000);
    auto scroller = stage().make<Container>();
    scroller->setPosition(100, 400);
    // The region is in the container's own coordinates. With the container at 100, 400 it covers x
    // 100 to 400 and y 400 to 500 on the stage.
    scroller->setClipRect(Rect{0, 0, 300, 100});
    auto badge = scroller->make<Quad>(40, 40, 0xFF0000);
    badge->setPosition(10, 10);
    // Added before the rows and so drawn before them. Drawing a filter must leave the clip region
    // in force for what follows.
    badge->setFilter(std::make_shared<GlowFilter>(0x00FF00, 1, 8));
    auto rows = scroller->make<Quad>(300, 300, 0xFFFFFF);
    rows->setPosition(0, 60);  // the list scrolled: most of it lies below the region
    driver.setShotsFolder(shots().path().string());
    ASSERT_TRUE(driver.screenshot("clipped"));
    std::string file = shotFile("clipped");
    EXPECT_EQ(pixelAt(file, 120, 420), 0xFF0000u);
    // The rows reach from y 460 to y 760 on the stage. This point lies inside the region, and the
    // next one, at y 520, is covered by the rows but must be cut off.
    EXPECT_EQ(pixelAt(file, 150, 480), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(file, 150, 520), 0x000000u);
    EXPECT_EQ(pixelAt(file, 450, 480), 0x000000u);
}

TEST_F(HeadlessTest, StoppedStageStillRunsQueuedWork) {
    int ran = 0;
    // Tied to the stage's life, so the main clock drops this listener with the stage and does not
    // call it when the captured counter is gone.
    FrameClock::main().onAdvance(stage().life(), [&](double) { ++ran; });
    stage().stop();
    bool posted = false;
    MainQueue::instance().post([&] { posted = true; });
    // Half a second of driver time: the queue is still drained, while the main clock passes no
    // steps to its listeners.
    driver.advance(0.5);
    EXPECT_TRUE(posted);  // replies still arrive in the background
    EXPECT_EQ(ran, 0);
    stage().start();
    driver.advance(HeadlessDriver::Step);
    // Exactly one step shows that the time spent stopped is not made up after the start.
    EXPECT_EQ(ran, 1);
}
