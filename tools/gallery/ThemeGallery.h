#pragma once

#include <filesystem>

namespace gallery {

// The game theme's gallery at a desktop and a phone size: every button, label and input style, the list rows
// and small controls, and the message dialog (desktop-buttons-1.png, phone-dialog.png, ...). The theme is
// made over the packaged files in Files::appFolder(). Returns the number of pictures it could not write.
class ThemeGallery {
public:
    static int shoot(const std::filesystem::path& folder);
};

}  // namespace gallery
