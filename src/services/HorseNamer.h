#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "records/HorseData.h"
#include "records/ReplyVars.h"

namespace platform {
class Container;
class Image;
class LayoutGroup;
class TextInput;
}  // namespace platform

namespace sendrix {

// Names a horse and sets its hair, body, saddle and number colours, over whatever screen is shown. Free
// naming takes a name the server suggests (a tap on the name asks for another); custom naming (bCityHall:
// the horse screen's CUSTOM and the city hall's renaming, 1 token) takes a name the player types. The
// colours are edited on a working copy: the horse's record changes only from the server's confirmed reply.
class HorseNamer {
public:
    static inline bool onStage = false;
    static inline bool bCityHall = false;
    // The working copy: the horse's id and its five colours. The pattern colour is kept but never sent.
    static inline HorseData oHorse;
    // The record the namer was opened for.
    static inline HorseData* oFromHorse = nullptr;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::shared_ptr<platform::TextInput> nameField;

    // What a custom name field shows first; DONE does not send it.
    static constexpr const char* EnterName = "Enter Name";

    static void init(HorseData& horse, bool bCityHall = false);
    // Leaves without saving anything.
    static void close();
    static void undraw();

    // The palette's answers for the four swatches: hair, body, saddle and number.
    static void pickColour1(std::uint32_t colour);
    static void pickColour2(std::uint32_t colour);
    static void pickColour3(std::uint32_t colour);
    static void pickColour4(std::uint32_t colour);
    static void clickCopy();
    static void clickRandomColours();
    // Free naming: asks the server for another name.
    static void clickName();
    static void clickDone();

private:
    static void draw();
    static void drawHorse();
    static void setColour(int swatch, std::uint32_t colour);
    static void refresh();
    static void openPalette(int swatch);
    static void nameReturned(const ReplyVars& vars, unsigned opening);
    static void namingReturned(const ReplyVars& vars, unsigned opening, bool custom);

    static inline std::array<std::shared_ptr<platform::Image>, 4> swatches_;
    static inline std::shared_ptr<platform::Image> horse_;
    static inline std::shared_ptr<platform::Container> panel_;
    // Counts the openings, so that a reply meant for an earlier one leaves this one alone.
    static inline unsigned opening_ = 0;
};

}  // namespace sendrix
