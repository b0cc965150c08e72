/*
 * Lays out controls under the game theme and has the stage shoot pictures of them, once at a
 * desktop and once at a phone size. ThemeGallery::shoot gives each part a new GalleryStage with a
 * SendrixTheme over it, then runs styles, controls or messageDialog. The first two place their
 * items through DemoPages, which measures each one, fills rows and opens another page when one is
 * full, while messageDialog builds its scene straight on the stage. Sizes are read only after a
 * validateAll pass, so adding and validating come before placing. Failed pictures are counted per
 * stage and summed for the caller.
 */
#include "ThemeGallery.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "GalleryStage.h"
#include "platform/kit/Button.h"
#include "platform/kit/ButtonGroup.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/Panel.h"
#include "platform/kit/PopUpManager.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "platform/kit/ToggleButton.h"
#include "platform/kit/ToggleSwitch.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "theme/ContainerStyles.h"
#include "theme/LabelStyles.h"
#include "theme/SendrixTheme.h"

namespace gallery {

using platform::Control;
using platform::DisplayObject;
using sendrix::ContainerStyles;
using sendrix::LabelStyles;
using sendrix::MessageLook;
using sendrix::SendrixTheme;

namespace {

// One picture size to run the whole gallery at. The tag starts each file name, so "phone" leads to
// phone-buttons-1, and two entries with the same tag would write the same names.
struct Screen {
    int width, height;
    double dpi;
    const char* tag;
};

// The empty first entry stands for a button with no style name, labelled PLAIN. buttonStyles
// compares these spellings to choose text, icon and size, so a renamed style has to change there
// too.
const char* const buttonNames[] = {"",           "icon-button", "big-text",       "brown-background", "profile",
                                   "invisible",  "text-link",   "link-with-icon", "right-arrow",      "left-arrow",
                                   "icon-close", "line-break"};
// The empty first entry is a label without a style name. The order here sets only the order on a
// page; whether a label goes on the light or dark pages is worked out from its colour.
const char* const labelNames[] = {"",
                                  "strong",
                                  "loading",
                                  "name-tag",
                                  "strong-small",
                                  "strong-white",
                                  "race-sign",
                                  "header2",
                                  "color-label",
                                  "header3",
                                  "header4",
                                  "header5",
                                  "account-page-description",
                                  "text-input",
                                  "text-input-label",
                                  "header",
                                  "header-white-big",
                                  "header-white",
                                  "stall-number",
                                  "results-header",
                                  "results-content-header",
                                  "results-content",
                                  "results-content-alt",
                                  "results-content-alt2",
                                  "horse-select-header",
                                  "subheader",
                                  "sidebar-info",
                                  "raceInfoLeft",
                                  "raceInfoTop",
                                  "raceInfoBottom",
                                  "log-main",
                                  "item-slot",
                                  "item-grey",
                                  "race-no",
                                  "item-slot-alt",
                                  "log-alt",
                                  "info",
                                  "text-over-icon",
                                  "odds-info",
                                  "info-white",
                                  "info-white-html",
                                  "info-orange",
                                  "info-white-nowrap",
                                  "info-alt",
                                  "stall-info",
                                  "leader-grey",
                                  "leader-white",
                                  "leader-alt",
                                  "item-alt",
                                  "item-alt-sml",
                                  "item-header",
                                  "item-header-sml",
                                  "button-alt"};

// Weighs the channels by how bright they look to the eye and splits at the middle of 0 to 255;
// bits above the lowest 24 are ignored. For example 0x8B3417 is 139, 52, 23, which gives about
// 74.7 and counts as dark.
bool lightText(platform::Color c) {
    double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b > 128;
}

// Pages of controls side by side, each page a full-stage container with a background of the kind the
// controls are drawn for; a page that is full starts the next.
class DemoPages {
public:
    // The first page is made here, so add always has a page to put an item on and shoot writes at
    // least one picture even if nothing was added.
    DemoPages(GalleryStage& screen, const char* background) : screen_(screen), background_(background) { newPage(); }

    // The item joins the page before it is measured, so that the validation pass can style and
    // size it in place. Its position is set last, once it is known which row and page it ends up
    // on.
    void add(const std::shared_ptr<DisplayObject>& item) {
        page_->add(item);
        Control::validateAll();
        float w = platform::itemWidth(*item), h = platform::itemHeight(*item);
        const float margin = 16, stageW = float(screen_.stage().stageWidth()),
                    stageH = float(screen_.stage().stageHeight());
        // Starts a new row when the item would cross the right margin. On a stage 1280 wide, an
        // item of 200 at x 1100 would end at 1300, past 1264, so it moves to x 16 below the
        // tallest item of the row. The second condition keeps an item wider than the stage from
        // wrapping when it is already first in its row.
        if (x_ + w > stageW - margin && x_ > margin) {
            x_ = margin;
            y_ += rowHeight_ + margin;
            rowHeight_ = 0;
        }
        // An item that would cross the bottom margin moves to a new page, where newPage has put x_
        // and y_ back to 16. An item too tall for any page stays at the top of the one it is on,
        // instead of opening page after page.
        if (y_ + h > stageH - margin && y_ > margin) {
            item->removeFromParent();
            newPage();
            page_->add(item);
        }
        item->setPosition(x_, y_);
        x_ += w + margin;
        rowHeight_ = std::max(rowHeight_, h);
    }

    // Shows each page alone and shoots it.
    void shoot(const std::string& name) {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            // This goes over all the stage's children, not just pages_, because labelStyles keeps
            // two DemoPages on one stage and the pages of the other set must be hidden as well.
            for (auto& child : screen_.stage().children()) child->setVisible(child == pages_[i]);
            screen_.shoot(name + "-" + std::to_string(i + 1));
        }
    }

private:
    // Adds a page to the stage and makes it the current one, with the placing position back at the
    // top left. An empty background leaves the page without a style name.
    void newPage() {
        auto page = std::make_shared<platform::ScrollContainer>();
        if (*background_) page->addStyleName(background_);
        page->setSize(float(screen_.stage().stageWidth()), float(screen_.stage().stageHeight()));
        page->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
        screen_.stage().add(page);
        pages_.push_back(page);
        page_ = page;
        x_ = y_ = 16;
        rowHeight_ = 0;
    }

    // Held by reference, so the stage has to outlive the pages.
    GalleryStage& screen_;
    const char* background_;
    // Every page in the order it was opened, which gives the numbers in the file names; page_ is
    // the last of them.
    std::vector<std::shared_ptr<platform::ScrollContainer>> pages_;
    std::shared_ptr<platform::ScrollContainer> page_;
    // Where the next item goes, and the height of the tallest item so far in the current row.
    float x_ = 0, y_ = 0, rowHeight_ = 0;
};

// A dialog class as the game's message dialog publishes it: its own provider, styled by the theme's
// dialog function, its header and button row named as the theme expects.
struct DemoDialog : platform::Panel {
    // Names the same type that messageDialog registers its initializer under, which ties the
    // dialog to that styling.
    std::type_index styleClass() const override { return typeid(DemoDialog); }
};

// Every button style side by side, on the background it is drawn for.
void buttonStyles(GalleryStage& screen, const std::string& tag) {
    DemoPages buttons(screen, "brown");
    // Pictures go on at the icon scale, as screens put them on.
    auto icon = [](const std::shared_ptr<platform::Texture>& texture) {
        auto image = std::make_shared<platform::Image>(texture);
        auto size = image->localBounds();
        image->setSize(size.width * float(SendrixTheme::iconScale), size.height * float(SendrixTheme::iconScale));
        return image;
    };
    // Copying each entry into a std::string makes the comparisons below compare text rather than
    // pointers.
    for (const std::string name : buttonNames) {
        // The pictures and the separator carry no text in the game.
        bool textless = name == "icon-button" || name == "right-arrow" || name == "left-arrow" ||
            name == "icon-close" || name == "line-break";
        auto b = std::make_shared<platform::Button>(textless ? "" : name.empty() ? "PLAIN" : name);
        if (!name.empty()) b->addStyleName(name);
        if (name == "profile") b->setDefaultIcon(icon(SendrixTheme::texture("icon-cash")));
        if (name == "icon-button") b->setDefaultIcon(icon(SendrixTheme::iconBackNoDrop));
        if (name == "invisible") b->setDefaultIcon(icon(SendrixTheme::iconHelp));
        if (name == "link-with-icon") b->setDefaultIcon(icon(SendrixTheme::texture("back-arrow")));
        // The separator has neither text nor an icon here to take a size from, so it is given one,
        // in units of the theme's text scale.
        if (name == "line-break") b->setSize(5 * float(SendrixTheme::nTextScale), 68 * float(SendrixTheme::nTextScale));
        buttons.add(b);
    }
    const char* toggles[][2] = {{"", "TOGGLE"}, {"", "SELECTED"}, {"panel-tight", "TAB"}, {"panel-tight", "TAB ON"}};
    for (auto& [name, text] : toggles) {
        auto toggle = std::make_shared<platform::ToggleButton>(text);
        if (*name) toggle->addStyleName(name);
        // Selection is read from the caption: SELECTED and TAB ON, which has a space, are on,
        // while TOGGLE and TAB are off. A new caption with a space would come out selected.
        toggle->setSelected(std::string(text).find(' ') != std::string::npos || std::string(text) == "SELECTED");
        buttons.add(toggle);
    }
    buttons.shoot(tag + "-buttons");
}

// Dark texts on the plain stone, light ones on the dark stone, as the screens place them.
void labelStyles(GalleryStage& screen, const Screen& s, const std::string& tag) {
    // Both sets share one stage, and each is shot only after all labels are placed; shoot hides
    // the other set's pages.
    DemoPages onLight(screen, ""), onDark(screen, "dark");
    for (const char* name : labelNames) {
        auto label = std::make_shared<platform::Label>(*name ? name : "plain label");
        if (*name) label->addStyleName(name);
        // Asks the theme for the look that these style names give at this screen height, just to
        // learn the text colour before choosing a page set.
        auto probe = LabelStyles::labelLook(label->styleNames(), float(s.height));
        (lightText(probe.format.color) ? onDark : onLight).add(label);
    }
    onLight.shoot(tag + "-labels-light");
    onDark.shoot(tag + "-labels-dark");
}

void inputStyles(GalleryStage& screen, const Screen& s, const std::string& tag) {
    DemoPages inputs(screen, "dark");
    struct Input {
        const char* name;
        const char* text;
        // The third field has no text, so that its prompt has room to show; the others leave the
        // prompt empty.
        const char* prompt;
    } fields[] = {{"", "1,250", ""},
                  {"left", "player@example.com", ""},
                  {"left", "", "E-mail address"},
                  {"noembed", "secret", ""}};
    for (const auto& f : fields) {
        auto input = std::make_shared<platform::TextInput>();
        if (*f.name) input->addStyleName(f.name);
        input->setText(f.text);
        input->setPrompt(f.prompt);
        input->setWidth(float(s.width) * 0.4f);
        inputs.add(input);
    }
    inputs.shoot(tag + "-inputs");
}

// Every button, label and input style side by side, each on the background it is drawn for.
void styles(GalleryStage& screen, const Screen& s) {
    const std::string tag = s.tag;
    buttonStyles(screen, tag);
    // By now the helper's DemoPages is gone, so clearing the stage lets go of its pages before the
    // next group is built. The inputs are left for ThemeGallery::shoot to clear.
    screen.stage().removeAll(true);
    labelStyles(screen, s, tag);
    screen.stage().removeAll(true);
    inputStyles(screen, s, tag);
}

// The list row styles as the screens fill them, a switch and a slider.
void controls(GalleryStage& screen, const Screen& s) {
    const std::string tag = s.tag;
    DemoPages page(screen, "brown");
    struct ListDemo {
        std::vector<const char*> names;
        const char* label;
        const char* accessory;
        const char* icon;  // as the screens fill these lists
    } lists[] = {
        {{}, "Stables", "Your horses and their stalls", "icon-stables"},
        {{"submenu"}, "Novice", "Rating 0 - 40", ""},
        {{"iconmenu", "bright-accessory"}, "Feed", "Costs 25", "horse-feed"},
        {{"results-menu"}, "Results", "", ""},
        {{"log"}, "Won a race at Galdrun", "2 hours ago", ""},
    };
    for (const auto& l : lists) {
        auto list = std::make_shared<platform::List>();
        for (const char* n : l.names) list->addStyleName(n);
        list->setSize(float(s.width) * 0.45f, float(170 * SendrixTheme::nTextScale));
        platform::RowObject row{{"label", l.label}, {"accessoryLabel", l.accessory}};
        // The icon field is set only for rows that name one; the accessory text goes in even when
        // empty.
        if (*l.icon) row.set("icon", SendrixTheme::texture(l.icon));
        list->setDataProvider({row});
        // The size test comes first because the plain list has no names, and names[0] must not be
        // read there.
        if (l.names.size() == 1 && std::string(l.names[0]) == "log") {
            // The log's white lines sit over a dark column.
            auto column = std::make_shared<platform::ScrollContainer>();
            column->addStyleName("alpha-panel");
            column->setSize(float(s.width) * 0.45f, float(170 * SendrixTheme::nTextScale));
            column->add(list);
            page.add(column);
        } else {
            page.add(list);
        }
    }
    auto toggle = std::make_shared<platform::ToggleSwitch>();
    toggle->setSelected(true);
    page.add(toggle);
    auto slider = std::make_shared<platform::Slider>();
    // The maximum goes in before the value, so 20 already lies below the upper limit when it is
    // set.
    slider->setMaximum(50);
    slider->setValue(20);
    slider->setWidth(float(s.width) * 0.3f);
    page.add(slider);
    page.shoot(tag + "-controls");
}

// The message dialog over a screen.
void messageDialog(GalleryStage& screen, SendrixTheme& theme, const Screen& s) {
    // Registered before the dialog is created and validated, so the styling is in place when the
    // theme meets the class.
    theme.setInitializerForClass<DemoDialog>(ContainerStyles::messageAlertInitializer);
    auto backdrop = std::make_shared<platform::ScrollContainer>();
    backdrop->addStyleName("brown");
    backdrop->setSize(float(s.width), float(s.height));
    screen.stage().add(backdrop);

    auto dialog = std::make_shared<DemoDialog>();
    dialog->setTitle("Race Entered");
    dialog->customHeaderStyleName = ContainerStyles::MessageAlertHeader;
    dialog->customFooterStyleName = ContainerStyles::MessageAlertButtonGroup;
    dialog->footerFactory = [] {
        auto group = std::make_shared<platform::ButtonGroup>();
        group->setDataProvider({{"OK", {}}, {"GO RACES", {}}});
        return group;
    };
    auto message = std::make_shared<platform::Label>(
        "Your horse has been entered in the race. <font color='#8B3417'>Good luck!</font>");
    MessageLook look = ContainerStyles::messageLook(false);
    platform::Control::validateAll();
    dialog->add(message);
    platform::PopUpManager::addPopUp(dialog);
    // This pass runs with the dialog already up. The footer, its direction and minWidth are read
    // only afterwards, and the message look is set over whatever the pass gave the label.
    platform::Control::validateAll();
    // With more than one button the dialog lays its row out across, after the theme styled it.
    if (auto* group = dynamic_cast<platform::ButtonGroup*>(dialog->footer().get()))
        group->setDirection(platform::Direction::Horizontal);
    message->setTextFormat(look.format);
    message->setHtml(look.html);
    message->setWordWrap(look.wordWrap);
    message->setWidth(dialog->minWidth() - 100 * float(SendrixTheme::nTextScale));
    screen.shoot(std::string(s.tag) + "-dialog");
}

}  // namespace

int ThemeGallery::shoot(const std::filesystem::path& folder) {
    int failures = 0;
    for (const Screen& s : {Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "phone"}}) {
        // A fresh stage and theme for each part, as each screen of the game starts from an empty stage.
        for (int part = 0; part < 3; ++part) {
            // The theme is made over the stage and so declared after it, which also means it is
            // destroyed first. The stage is emptied while both still exist, and its failure count
            // is added before it goes.
            GalleryStage screen(folder, s.width, s.height, s.dpi);
            SendrixTheme theme(screen.stage());
            if (part == 0) styles(screen, s);
            if (part == 1) controls(screen, s);
            if (part == 2) messageDialog(screen, theme, s);
            screen.stage().removeAll(true);
            failures += screen.failures();
        }
    }
    return failures;
}

}  // namespace gallery
