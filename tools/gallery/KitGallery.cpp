/*
 * Renders one picture, kit-demo.png, showing the controls of the kit with a dialog and a callout
 * over them. A local theme registers its looks by class and by child or style name, with skins
 * computed in memory as small rounded bitmaps. The stage is made first, then the theme, then the
 * controls, so that the looks are registered before any control needs them. Most controls are
 * placed by anchors to their neighbours, so a change in one control's size moves those that hang
 * from it.
 */
#include "KitGallery.h"

#include <algorithm>
#include <string>

#include "GalleryStage.h"
#include "platform/kit/Button.h"
#include "platform/kit/ButtonGroup.h"
#include "platform/kit/Callout.h"
#include "platform/kit/DefaultListRow.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/Panel.h"
#include "platform/kit/PickerList.h"
#include "platform/kit/PopUpManager.h"
#include "platform/kit/ProgressBar.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "platform/kit/Theme.h"
#include "platform/kit/ToggleButton.h"
#include "platform/kit/ToggleSwitch.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/TiledRowsLayout.h"
#include "platform/layout/VerticalLayout.h"
#include "platform/scene/GlowFilter.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/scene/Quad.h"

namespace gallery {

using namespace platform;

namespace {

// A rounded panel picture with a darker rim and a light top edge, made in memory: the demo's skins.
std::shared_ptr<Texture> panelTexture(Color fill, Color rim) {
    // These sizes go with the slice centre in nine(): its 14-pixel corners must hold the whole
    // 10-pixel curve and the 3-pixel rim, or stretching would distort them.
    const int size = 48, radius = 10;
    Bitmap b(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the inner square that spans 10 to 37; it is 0 within that span. For
            // example, x = 0 and x = 47 both give 10, and x = 20 gives 0.
            int dx = std::max({radius - x, x - (size - 1 - radius), 0});
            int dy = std::max({radius - y, y - (size - 1 - radius), 0});
            // Only the corners can exceed the radius, since both distances must be non-zero: (0,
            // 0) gives 200 against 100 and stays transparent, while (0, 20) gives exactly 100 and
            // is kept.
            if (dx * dx + dy * dy > radius * radius) continue;
            // The last test carries the 3-pixel rim round the curve. Pixel (4, 4) is clear of the
            // straight edges, but its 72 is above 49, so it belongs to the rim.
            bool edge =
                x < 3 || y < 3 || x >= size - 3 || y >= size - 3 || dx * dx + dy * dy > (radius - 3) * (radius - 3);
            // The lower half takes about three quarters of each channel plus 16. The masks drop
            // bits shifted in from the neighbouring channel, and no channel can overflow, as 255
            // becomes 206. So 0xE9D9B0 turns into 0xBEB294, while channels near 64 or below hardly
            // change.
            Color c =
                edge ? rim : (y < size / 2 ? fill : ((fill >> 1) & 0x7F7F7F) + ((fill >> 2) & 0x3F3F3F) + 0x101010);
            // Texels are opaque inside the shape; the skipped corners keep the zero the bitmap
            // began with.
            b.at(x, y) = 0xFF000000u | c;
        }
    return Texture::fromBitmap(std::move(b));
}

std::shared_ptr<NineSliceImage> nine(const std::shared_ptr<Texture>& t) {
    // The 20-pixel centre leaves 14 on every side of the 48-pixel picture. Each call makes a new
    // image because a display object can sit in only one place, while the texture is shared.
    return std::make_shared<NineSliceImage>(t, Rect{14, 14, 20, 20});
}

TextFormat format(const char* font, float size, Color color, TextAlign align = TextAlign::Left) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.align = align;
    return f;
}

// The look of the demo, set the way the game's theme sets its own: by class and style name.
struct DemoTheme : Theme {
    // Member initialisers run before the constructor body, so the textures exist before any
    // initializer that uses them is registered.
    std::shared_ptr<Texture> button = panelTexture(0xE9D9B0, 0x7A5A2A), down = panelTexture(0xC9A86A, 0x5A3A1A),
                             box = panelTexture(0xF4EBD6, 0x6B4B23), input = panelTexture(0x3A2E22, 0x15100A),
                             track = panelTexture(0x6B5235, 0x2A1E10), fill = panelTexture(0x7FB63A, 0x3F6A12);
    DemoTheme() {
        // The registered functions hold a pointer to this theme, so it must stay alive and unmoved
        // while controls can still be initialised.
        setInitializerForClass<Button>([this](Button& b) {
            b.setDefaultSkin(nine(button));
            b.setDownSkin(nine(down));
            b.setLabelFormat(format("Avenir_Black", 24, 0x333333));
            b.setPadding(12, 24, 12, 24);
            b.setGap(12);
            b.setMinWidth(120);
            b.setMinHeight(56);
        });
        // The slider's track is itself a Button, so its child name is what tells it apart from
        // ordinary buttons.
        setInitializerForClass<Button>(
            [this](Button& b) {
                b.setDefaultSkin(nine(track));
                b.setHeight(18);
            },
            Slider::DefaultChildNameMinimumTrack);
        setInitializerForClass<Button>(
            [this](Button& b) {
                b.setDefaultSkin(nine(input));
                b.setSize(120, 44);
            },
            ToggleSwitch::DefaultChildNameOnTrack);
        setInitializerForClass<Button>(
            [this](Button& b) {
                b.setDefaultSkin(nine(box));
                // Half the width of the 120-pixel track and equally high, so the thumb covers one
                // half and leaves the other for the label.
                b.setSize(60, 44);
            },
            ToggleSwitch::DefaultChildNameThumb);
        setInitializerForClass<ToggleButton>([this](ToggleButton& b) {
            b.setDefaultSkin(nine(button));
            b.setDefaultSelectedSkin(nine(down));
            b.setLabelFormat(format("Avenir_Black", 24, 0x333333));
            b.setPadding(12, 24, 12, 24);
        });
        setInitializerForClass<ToggleSwitch>([](ToggleSwitch& s) {
            s.setOnLabelFormat(format("Avenir_Black", 20, 0xFFFFFF));
            s.setOffLabelFormat(format("Avenir_Black", 20, 0xFFFFFF));
        });
        setInitializerForClass<Label>([](Label& l) {
            l.setTextFormat(format("Avenir_Book", 22, 0xF0E6D2));
            l.setWordWrap(true);
        });
        setInitializerForClass<Label>(
            [](Label& l) {
                l.setTextFormat(format("Carton", 44, 0xFFFFFF, TextAlign::Center));
                l.setFilter(std::make_shared<GlowFilter>(0x000000, 1, 8, 1.5f, 1));
            },
            "header");
        // Dark text for labels on the light box skin of the dialog and the callout; the plain
        // Label colour is meant for the dark screen. Unlike the plain look, this one does not turn
        // on word wrap.
        setInitializerForClass<Label>([](Label& l) { l.setTextFormat(format("Avenir_Black", 22, 0x333333)); }, "dark");
        setInitializerForClass<TextInput>([this](TextInput& t) {
            t.setBackgroundSkin(nine(input));
            t.setPadding(10, 14, 10, 14);
            t.setTextFormat(format("Avenir_Book", 24, 0xFFFFFF));
            t.setPromptFormat(format("Avenir_Book_Oblique", 24, 0x9A8F80));
        });
        setInitializerForClass<ScrollBar>(
            [this](ScrollBar& bar) {
                bar.thumb()->setDefaultSkin(nine(track));
                bar.setWidth(8);
            },
            ScrollContainer::DefaultChildNameVerticalScrollBar);
        setInitializerForClass<DefaultListRow>([this](DefaultListRow& r) {
            r.setSkin(ButtonState::Up, nine(button));
            r.setSkin(ButtonState::Down, nine(down));
            r.setSelectedSkin(ButtonState::Down, nine(down));
            r.setPadding(10, 16, 10, 16);
            r.setGap(14);
            r.label()->setTextFormat(format("Avenir_Black", 22, 0x333333));
            r.accessoryLabel()->setTextFormat(format("Avenir_Book", 18, 0x8B3417));
            r.setLayoutOrder(RowLayoutOrder::LabelAccessoryIcon);
        });
        setInitializerForClass<Panel>([this](Panel& p) {
            p.setBackgroundSkin(nine(box));
            p.setPadding(16);
            p.setGap(16);
        });
        setInitializerForClass<Header>(
            [](Header& h) {
                h.setPadding(18, 16, 4, 16);
                h.titleLabel()->setTextFormat(format("Avenir_Black", 28, 0x333333, TextAlign::Center));
            },
            Panel::DefaultChildNameHeader);
        setInitializerForClass<ButtonGroup>(
            [](ButtonGroup& g) {
                g.setDirection(Direction::Horizontal);
                g.setGap(16);
                g.setPadding(8, 16, 16, 16);
            },
            Panel::DefaultChildNameFooter);
        setInitializerForClass<Callout>([this](Callout& c) {
            c.setBackgroundSkin(nine(box));
            c.setPadding(12);
        });
        // The factory is a static shared by all pop-ups, not part of this theme, which is why the
        // destructor has to clear it.
        PopUpManager::overlayFactory = [] {
            auto q = std::make_shared<Quad>(1, 1, 0x29241E);
            q->setAlpha(0.45f);
            return q;
        };
    }
    ~DemoTheme() override { PopUpManager::overlayFactory = nullptr; }
};

// Gives the control its anchor data and returns the same object, so a caller can still name an
// anchor. Without one, the offsets count from the container's edges; with one, from the facing
// edge of the anchor control.
std::shared_ptr<AnchorLayoutData> at(const std::shared_ptr<Control>& c, float left, float top) {
    auto d = std::make_shared<AnchorLayoutData>();
    d->setLeft(left);
    d->setTop(top);
    c->setLayoutData(d);
    return d;
}

}  // namespace

// Every kind of control on one screen, skinned by a small theme of its own: the control kit without the game.
int KitGallery::shoot(const std::filesystem::path& folder) {
    GalleryStage stage(folder, 1280, 720, 96);
    DemoTheme theme;
    auto screen = std::make_shared<ScrollContainer>();
    screen->setBackgroundSkin(std::make_shared<Quad>(1, 1, 0x4A3B2C));
    screen->setLayout(std::make_shared<AnchorLayout>());
    screen->setSize(1280, 720);

    auto title = std::make_shared<Label>("Stable Yard");
    title->addStyleName("header");
    // The text is centred within the label, so the label has to span the whole screen.
    title->setWidth(1280);
    at(title, 0, 16);
    screen->add(title);

    auto play = std::make_shared<Button>("PLAY");
    play->setDefaultIcon(std::make_shared<Quad>(28, 28, 0x8B3417));
    at(play, 40, 110);
    screen->add(play);
    auto sound = std::make_shared<ToggleButton>("SOUND");
    sound->setSelected(true);
    auto soundAt = at(sound, 20, 110);
    // Turns the left offset of 20 into a gap after the play button, so the toggle follows whatever
    // width that button gets.
    soundAt->setLeftAnchor(play);
    screen->add(sound);

    auto name = std::make_shared<TextInput>();
    name->setPrompt("Horse name");
    name->setWidth(360);
    at(name, 40, 190);
    screen->add(name);
    auto email = std::make_shared<TextInput>();
    email->setText("rider@example.invalid");
    email->setWidth(360);
    // A control 40 from the left, gap below the one above it.
    auto below = [&screen](const std::shared_ptr<Control>& c, const std::shared_ptr<Control>& above, float gap) {
        // Each control names the one before it, which builds a chain: if the news text grows by a
        // line, the picker under it moves down as well.
        at(c, 40, gap)->setTopAnchor(above);
        screen->add(c);
    };
    below(email, name, 14);

    auto stake = std::make_shared<Slider>();
    stake->thumb()->setMinWidth(56);
    stake->setMinimum(1);
    stake->setMaximum(50);
    stake->setValue(18);
    stake->setWidth(360);
    below(stake, email, 20);
    auto energy = std::make_shared<ProgressBar>();
    // The theme registers nothing for ProgressBar, so both of its skins are set here.
    energy->setBackgroundSkin(nine(theme.track));
    energy->setFillSkin(nine(theme.fill));
    energy->setPadding(4);
    energy->setMaximum(100);
    energy->setValue(65);
    energy->setSize(360, 30);
    below(energy, stake, 20);

    auto news = std::make_shared<Label>();
    // Makes the label read the tags and entities below as markup; the numeric entity is a comma,
    // so the prize reads $1,500.
    news->setHtml(true);
    news->setText(
        "Your horse <b>Thunder</b> won <font color='#FBB040'>$1&#44;500</font>!<br><i>Next race</i> at <u>noon</u>.");
    news->setWidth(360);
    below(news, energy, 20);

    auto betType = std::make_shared<PickerList>();
    betType->setDataProvider(
        {RowObject{{"label", "Win"}}, RowObject{{"label", "Place"}}, RowObject{{"label", "Show"}}});
    betType->setSelectedIndex(1);
    below(betType, news, 16);
    auto notify = std::make_shared<ToggleSwitch>();
    auto notifyAt = at(notify, 20, 16);
    // Hangs from the news label with the same gap of 16 as the picker, and from the picker's right
    // edge, so the two share a row.
    notifyAt->setTopAnchor(news);
    notifyAt->setLeftAnchor(betType);
    screen->add(notify);

    auto places = std::make_shared<List>();
    std::vector<RowObject> rows;
    const Color tints[] = {0xC0392B, 0x2980B9, 0x27AE60, 0x8E44AD, 0xD35400, 0x16A085};
    const char* names[] = {"Stables", "Races", "Market", "Stud Farm", "Shop", "Science Lab"};
    rows.reserve(std::size(names));
    // Names and tints are read in parallel, so the bound must match the length of both arrays; the
    // tile loop further down relies on six tints too.
    for (int i = 0; i < 6; ++i)
        rows.push_back(RowObject{{"label", names[i]},
                                 {"accessoryLabel", "Visit the " + std::string(names[i])},
                                 {"icon", Texture::fromBitmap(Bitmap(40, 40, 0xFF000000u | tints[i]))}});
    places->setDataProvider(rows);
    places->setSize(360, 480);
    auto column = std::make_shared<VerticalLayout>();
    column->setGap(8);
    // Stretches the rows to the width of the list, so their skins line up whatever the text
    // length.
    column->setHorizontalAlign(HorizontalAlign::Justify);
    places->setLayout(column);
    at(places, 470, 110);
    screen->add(places);

    auto tiles = std::make_shared<LayoutGroup>();
    auto tiled = std::make_shared<TiledRowsLayout>();
    tiled->setGap(8);
    tiles->setLayout(tiled);
    // Narrow enough to force a wrap: five tiles with gaps take 5 * 56 + 4 * 8 = 312, and a sixth
    // would need 376.
    tiles->setWidth(360);
    for (int i = 0; i < 6; ++i) {
        auto t = std::make_shared<Quad>(56, 56, tints[i]);
        tiles->add(t);
    }
    // The two rows of tiles are 56 + 8 + 56 = 120 high, so from 600 they end exactly at the bottom
    // of the 720-pixel screen.
    at(tiles, 40, 600);
    screen->add(tiles);

    // The screen goes on before the pop-ups, as the callout is placed against one of its tiles.
    stage.stage().add(screen);

    auto dialog = std::make_shared<Panel>();
    dialog->setTitle("Race Entered");
    dialog->footerFactory = [] {
        auto g = std::make_shared<ButtonGroup>();
        g->setDataProvider({{"OK", nullptr}, {"GO RACES", nullptr}});
        return g;
    };
    auto message = std::make_shared<Label>("Thunder runs in race #12 at Galdrun Downs. Good luck!");
    message->addStyleName("dark");
    // Needed here because the dark style leaves wrapping alone and the message is longer than the
    // 380-pixel dialog.
    message->setWordWrap(true);
    auto dialogColumn = std::make_shared<VerticalLayout>();
    dialogColumn->setHorizontalAlign(HorizontalAlign::Justify);
    dialogColumn->setVerticalAlign(VerticalAlign::Middle);
    dialog->setLayout(dialogColumn);
    dialog->add(message);
    dialog->setIcon(std::make_shared<Quad>(64, 64, 0xD4A017));
    dialog->setWidth(380);
    dialog->setMaxHeight(330);
    PopUpManager::addPopUp(dialog, true, false);
    // Clears the list, which ends at 470 + 360 = 830, and leaves 30 pixels free at the right,
    // since 870 + 380 = 1250.
    dialog->setPosition(870, 110);

    auto capLabel = std::make_shared<Label>("Cash: $12,000");
    capLabel->addStyleName("dark");
    // Child indices start at 0, so the callout points at the third tile, the green one.
    Callout::show(capLabel, tiles->sharedChildAt(2));

    stage.shoot("kit-demo");
    // Only one shot is taken, so the result is 0 on success and 1 on failure.
    return stage.failures();
}

}  // namespace gallery
