#pragma once

namespace sendrix {

class SendrixTheme;

// The theme's looks for the game's own label rows: the two- and four-label rows get button skins (or the
// thin rule of a "log" row) and their padding; the icon-and-label tile styles itself, so its function sets
// nothing. Called once, right after the theme is made.
void registerRowStyles(SendrixTheme& theme);

}  // namespace sendrix
