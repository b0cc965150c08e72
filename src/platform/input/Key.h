#pragma once

namespace platform {

// The device keys the game answers (back: Escape on the desktop; menu; search), and the editing keys a
// focused text input needs.
enum class Key { Back, Menu, Search, Backspace, Delete, Enter, Left, Right, Home, End, Tab };

}  // namespace platform
