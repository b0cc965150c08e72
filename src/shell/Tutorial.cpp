/*
 * Matches reported moments against a table of lessons and a step counter, and shows the first
 * lesson that fits. Its OK leads through timedStep to nextTutorialStep, which raises and stores
 * the step and then reports the last moment again. Lessons for the same moment at neighbouring
 * steps therefore follow one another without the player leaving the screen.
 */
#include "shell/Tutorial.h"

#include "horses/Horse.h"
#include "horses/Stables.h"
#include "platform/app/Activity.h"
#include "platform/anim/Tweens.h"
#include "racing/RaceList.h"
#include "racing/Races.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Messages.h"

namespace sendrix {

namespace {

// One lesson: the moment, the steps it applies at (first to last), whether it lifts a lower step up to the
// last, and its text (header ### body). An empty text is the race-day jump.
struct Lesson {
    const char* trigger;
    // Both ends count. A first of 0 means any running step up to last, since step 0 itself never
    // reaches the table.
    int first, last;
    bool movesUp;
    const char* text;
};

// Searched from the top, and the first fitting row wins. Rows that share a trigger have separate
// step ranges, so that the step alone decides between them.
const Lesson lessons[] = {
    {"Stables", 1, 1, false,
     "Welcome to stables###This is your stable, home to your horses.\n\nTap a horse to open it: give it a name and "
     "the colours you like."},
    {"Horse", 2, 2, false, "Horse Naming###Tap the Name button to choose a name for your new horse."},
    {"Namer", 3, 3, false,
     "HORSE CUSTOMIZATION###Tap the name to get suggestions, or type your own.\n\nTap the coloured boxes to colour "
     "the body, the mane and the tail.\n\nTap Done when you are happy."},
    {"Horse", 4, 5, true,
     "Horse Profile###Here you see everything about your horse: its age, its form and its care.\n\nThe buttons "
     "below look after it and send it racing."},
    {"Horse", 6, 6, false,
     "Feeding Your Horse###Tap the feed button. A horse needs feeding every day to stay in shape."},
    {"Feed", 0, 7, true, "Training Your Horse###Now tap the train button. Regular training makes your horse faster."},
    {"Training", 0, 8, true,
     "Training Types###Strength training helps in short races.\n\nEndurance training helps in long ones."},
    {"Train", 0, 9, true,
     "Brushing###Brushing keeps your horse happy and raises its form.\n\nYou can brush each horse once a day."},
    {"Brush", 0, 10, true, "Ready to Race###Your horse is ready. Tap the Race button to find a race."},
    {"Racelist", 0, 11, true, "Select a Race###New horses race in Group 3.\n\nChoose a Group 3 race from the list."},
    {"Horselist", 12, 12, false, "Select your Horse###Choose the horse you want to enter from the list."},
    {"HorselistHorseSelected", 13, 13, false, "Enter Race###Tap the Race button to enter your chosen horse."},
    {"RaceEntered", 0, 14, true, ""},
    {"Races", 15, 15, false, "At The Races###At the top you see the race's type and the condition of the track."},
    {"Races", 16, 16, false, "At The Races###This list shows the horses of the next race and who owns them."},
    {"Races", 17, 17, false,
     "At The Races###While the race is open for betting, the betting button lets you place a bet."},
    {"Stables", 18, 18, false, "More Horses?###Register your account and get a bonus stall for a new horse!"},
};

// The step is set before Races::init, so a Races moment reported from there on finds the lesson
// for step 15. The screens and back actions of the stable side are cleared first.
void raceDayJump() {
    Tutorial::nTutorialStep = 15;
    RaceList::undraw();
    Horse::undraw();
    Stables::undraw();
    if (Game::current) Game::current->removeAllBack();
    Races::init();
}

}  // namespace

// A Horse moment at step 4 fits the row 4 to 5, which lifts the step to 5 and shows the profile
// lesson. After OK the step is 6 and Horse is reported again, so the feeding lesson follows; at
// step 7 no Horse row fits and the chain ends.
void Tutorial::triggerStep(const std::string& name) {
    sCurrentTriggerName = name;
    if (name == "NewUser") {
        nTutorialStep = 1;
        DataStore::setTutorialStep(nTutorialStep);
    }
    // The name is remembered even while the tutorial is off, but no lesson is looked up.
    if (nTutorialStep == 0) return;
    for (const auto& lesson : lessons) {
        if (name != lesson.trigger || nTutorialStep < lesson.first || nTutorialStep > lesson.last) continue;
        // The last lesson is only for temporary players: registering is what it asks for.
        if (lesson.first == 18 && (!Game::current || Game::current->nAccountMode != 1)) continue;
        // Must happen before the message, because OK adds one to whatever the step is then: a
        // player who feeds at step 3 goes to 7 now and to 8 after OK.
        if (lesson.movesUp) nTutorialStep = lesson.last;
        if (*lesson.text)
            doTutorialMessage(lesson.text);
        else
            raceDayJump();
        return;
    }
}

void Tutorial::doTutorialMessage(const std::string& text) {
    Messages::displayMessage(text, "", {{"OK", [] { timedStep(); }}}, "mcIcon1");
}

// The begin made here is matched by the end in the delayed call, which comes before the next step
// is taken.
void Tutorial::timedStep() {
    platform::Activity::begin();
    platform::Tweens::main().delayedCall(AdvanceDelay, [] {
        platform::Activity::end();
        nextTutorialStep();
    });
}

// Uses the latest moment reported, which may be newer than the one that opened the dialog.
void Tutorial::nextTutorialStep() {
    ++nTutorialStep;
    DataStore::setTutorialStep(nTutorialStep);
    triggerStep(sCurrentTriggerName);
}

}  // namespace sendrix
