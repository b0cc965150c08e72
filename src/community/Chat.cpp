/*
 * Shows a chat page: an input bar on top and a framed list of posted lines below. Fetching and
 * posting share one request path, and a reply to either may carry the whole board as text, which
 * is split into lines, kept in aChat and turned into list rows. The kept lines outlive the
 * widgets, so a redraw fills the new list without another request. A counter raised on draw and
 * undraw ties a reply to the drawing that asked for it. Tapping a row opens that poster's user
 * page.
 */
#include "community/Chat.h"

#include <cmath>

#include "community/CommunityArt.h"
#include "community/User.h"
#include "platform/kit/Button.h"
#include "platform/kit/List.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "platform/layout/VerticalLayout.h"
#include "platform/net/UrlVars.h"
#include "rows/ChatListItem.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

void Chat::init() {
    pageStyle = PAGE_STYLE_BLANK;
    transitionStyle = TRANSITION_STYLE_NONE;
    BasePage::init();
    // Comes last because send drops the request while the page is not on stage.
    getChat();
}

void Chat::show() {
    if (onStage && container) container->setVisible(true);
}

void Chat::hide() {
    if (onStage && container) container->setVisible(false);
}

void Chat::draw() {
    // Replies still under way for an earlier drawing no longer match and are ignored.
    ++opening_;
    BasePage::draw();
    if (!container) return;
    const float W = float(nStageWidth), H = float(nStageHeight), s = float(nSpacer);

    auto backButton = addBackButton();
    backButton->setName("back");
    auto post = ScreenParts::button(
        "POST", [this] { clickPost(); }, Sounds::soundClick3);
    container->add(post);
    input_ = std::make_shared<platform::TextInput>();
    input_->addStyleName("left");
    input_->setMaxChars(MaxLineChars);
    container->add(input_);
    // The positions below are worked out from actual sizes, so measuring must come before reading
    // them and again after each width change.
    ScreenParts::measure();
    const float barRight = backButton->x() - s / 2;
    post->setWidth(std::max(post->actualWidth(), 0.14f * W));
    ScreenParts::measure();
    // The input starts at s / 2, so taking off a full s leaves a gap of s / 2 before the POST
    // button.
    input_->setWidth(barRight - post->actualWidth() - s);
    ScreenParts::measure();
    const float barHeight = std::max({input_->actualHeight(), post->actualHeight(), backButton->actualHeight()});
    input_->setPosition(s / 2, s / 2 + (barHeight - input_->actualHeight()) / 2);
    post->setPosition(barRight - post->actualWidth(), s / 2 + (barHeight - post->actualHeight()) / 2);

    // The board hangs under the bar; the lines sit inside its frame.
    const float boardTop = s + barHeight, boardHeight = H - boardTop - s / 2, frame = 0.6f * s;
    if (auto board = CommunityArt::board(W - s, boardHeight)) {
        container->add(board);
        board->setPosition(s / 2, boardTop);
    }
    list_ = std::make_shared<platform::List>();
    list_->addStyleName("log");
    list_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    auto rows = std::make_shared<platform::VerticalLayout>();
    rows->setHorizontalAlign(platform::HorizontalAlign::Justify);
    rows->setGap(s / 4);
    list_->setLayout(rows);
    list_->itemRendererFactory = [] {
        auto row = std::make_shared<ChatListItem>();
        row->setPadding(float(10 * SendrixTheme::nTextureScale));
        return row;
    };
    container->add(list_);
    list_->setPosition(s / 2 + frame, boardTop + frame);
    // With s = 20, H = 600 and a bar 60 high, the board starts at 80 and is 510 high; the frame of
    // 12 puts the list at 92 with a height of 486.
    list_->setSize(W - s - 2 * frame, boardHeight - 2 * frame);
    list_->onChange.connect([this] { rowTapped(); }, list_->life());
    displayChat();
}

void Chat::undraw() {
    ++opening_;
    list_.reset();
    input_.reset();
    BasePage::undraw();
}

void Chat::getChat() { send("chat-get.php", true, ""); }

void Chat::clickPost() {
    if (!input_ || input_->text().empty()) return;
    send("chat-send.php", false, input_->text());
}

// Empty text means a plain fetch with no form attached; otherwise the text goes out as the form
// field "chat".
void Chat::send(const std::string& script, bool modal, const std::string& text) {
    if (!Game::current || !onStage) return;
    std::optional<platform::UrlVars> form;
    if (!text.empty()) {
        form.emplace();
        form->set("chat", text);
    }
    unsigned opening = opening_;
    Game::current->requestAPI(script,
                              [this, opening](const ReplyVars& vars) {
                                  if (opening == opening_) gotChat(vars);
                              },
                              {.modal = modal, .postData = form});
}

void Chat::gotChat(const ReplyVars& vars) {
    if (!onStage) return;
    double throttled = Utils::toNumber(vars.get("throttled"));
    if (throttled > 0) {
        // Returning here keeps the typed text and the lines already shown, so the player can post
        // again after the wait.
        Messages::displayMessage("You must wait " + vars.get("throttled") + " seconds before you can post again",
                                 "Please wait", {{"OK", {}}}, "mcIcon4");
        return;
    }
    if (input_) input_->setText("");
    if (vars.get("success") != "1") return;
    aChat.clear();
    const std::string& board = vars.get("chat");
    // The <= lets an empty board or a trailing newline yield one empty line, which rowFor later
    // rejects for having no tabs.
    for (size_t start = 0; start <= board.size();) {
        size_t end = board.find('\n', start);
        if (end == std::string::npos) end = board.size();
        aChat.push_back(board.substr(start, end - start));
        start = end + 1;
    }
    displayChat();
}

// A line is time, user id, name, avatar and text, split at the first four tabs; later tabs stay in
// the text. Fewer than four tabs gives no row.
std::optional<platform::RowObject> Chat::rowFor(const std::string& line, double nowSeconds) {
    std::string fields[4];
    size_t at = 0;
    for (auto& field : fields) {
        size_t tab = line.find('\t', at);
        if (tab == std::string::npos) return std::nullopt;
        field = line.substr(at, tab - at);
        at = tab + 1;
    }
    // The id goes to get-user.php, so it must be a plain whole number above 0.
    auto id = queryId(std::string_view(fields[1]));
    if (!id || Utils::toNumber(*id) <= 0) return std::nullopt;
    double posted = Utils::toNumber(fields[0]);
    // A post stamped 100 read at 160 is 60 seconds old; an unreadable or future time counts as 1
    // second.
    double age = std::isnan(posted) ? 1 : std::max(1.0, nowSeconds - posted);
    platform::RowObject row;
    row.set("name", fields[2]);
    row.set("time", Utils::howLongUntilSecs(age) + " ago");
    row.set("userID", Utils::toNumber(*id));
    row.set("avatar", fields[3]);
    row.set("text", line.substr(at));
    return row;
}

void Chat::displayChat() {
    if (!onStage || !list_) return;
    const double now = std::ceil(Utils::getTime(false) / 1000);
    std::vector<platform::RowObject> rows;
    for (const std::string& line : aChat) {
        auto row = rowFor(line, now);
        // Blocked users are filtered here and not in aChat, so each display applies the block list
        // as it stands then.
        if (row && !DataStore::inBlockList(row->number("userID", 0))) rows.push_back(std::move(*row));
    }
    list_->setSelectedIndex(-1);
    list_->setDataProvider(std::move(rows));
}

void Chat::rowTapped() {
    // The index check also ends a call caused by clearing the selection.
    if (!list_ || list_->selectedIndex() < 0) return;
    const platform::RowObject* row = list_->selectedItem();
    // The id is copied out before the selection is cleared, since row points at the selected item.
    double id = row ? row->number("userID", 0) : 0;
    // Cleared, so the same line answers the next tap too.
    list_->setSelectedIndex(-1);
    if (id <= 0) return;
    Sounds::playSound(Sounds::soundClick3);
    User::init(nullptr, id, true, "Chat");
}

}  // namespace sendrix
