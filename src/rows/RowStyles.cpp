/*
 * Gives the theme one initializer function per label row class. The two- and four-label functions
 * share the choice of skins, made by the row's "log" style name, and differ in the padding they
 * set.
 */
#include "rows/RowStyles.h"

#include "rows/FourLabelListItem.h"
#include "rows/IconLabelListItem.h"
#include "rows/TwoLabelListItem.h"
#include "theme/SendrixTheme.h"

namespace sendrix {
namespace {

constexpr const char* LogRow = "log";

// A "log" row is a line of text between thin rules; every other label row is a button.
void applyRowSkins(ListItem& row) {
    // The theme's instance must be set before a row is initialized, as it is read here without a
    // check.
    const SendrixTheme& theme = *SendrixTheme::instance;
    if (row.hasStyleName(LogRow)) {
        row.setBackgroundSkin(
            theme.scale9Image(SendrixTheme::horizontalRuleTextureQuad, SendrixTheme::horizontalRuleTextureQuadRect));
        // Both skins of a "log" row show the same rule, so pressing it changes nothing visible.
        row.setDownBackgroundSkin(
            theme.scale9Image(SendrixTheme::horizontalRuleTextureQuad, SendrixTheme::horizontalRuleTextureQuadRect));
    } else {
        row.setBackgroundSkin(theme.scale9Image(SendrixTheme::buttonTexture, SendrixTheme::buttonTextureRect));
        row.setDownBackgroundSkin(theme.scale9Image(SendrixTheme::buttonDownTexture, SendrixTheme::buttonTextureRect));
    }
}

void twoItemRendererInitializer(TwoLabelListItem& row) {
    applyRowSkins(row);
    row.setPadding(float(20 * SendrixTheme::nTextureScale));
}

void fourItemRendererInitializer(FourLabelListItem& row) {
    applyRowSkins(row);
    // With a texture scale of 0.5 a "log" row gets a padding of 10 and a button row 7.5.
    row.setPadding(float((row.hasStyleName(LogRow) ? 20 : 15) * SendrixTheme::nTextureScale));
}

void iconLabelRendererInitializer(IconLabelListItem&) {}

}  // namespace

void registerRowStyles(SendrixTheme& theme) {
    theme.setInitializerForClass<TwoLabelListItem>(twoItemRendererInitializer);
    theme.setInitializerForClass<FourLabelListItem>(fourItemRendererInitializer);
    theme.setInitializerForClass<IconLabelListItem>(iconLabelRendererInitializer);
}

}  // namespace sendrix
