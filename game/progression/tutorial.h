#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "game/data/singleton.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng
class Database;
class SM;

// The overlay that walks a new player through three first actions: use the starting pack (2000000),
// craft a Guard Tonic (2000200) on the craft screen, use that tonic. Item use and the craft panel
// report the steps through progress::TutorialProcess; a report counts only for the current step, so
// the step rises one at a time. After the third the overlay hides for good with the pop-up
// "tutorial_End". The overlay takes no taps: everything works whether the tutorial has ended or not.
//
// The overlay's object carries an image of its own (the text box); its first label is the step text
// and its child 1 the bobbing arrow.
class Tutorial final : public eng::Component, public Singleton<Tutorial> {
public:
    static constexpr int kSteps = 3;  // at step 3 the tutorial has ended
    static constexpr float kArrowY = -100.0f;
    static constexpr float kArrowSeconds = 0.5f;

    eng::Label* tutorialText = nullptr;
    eng::GameObject* arrow = nullptr;
    // What the arrow points at in each step, asked every frame: the object whose top the arrow's tip
    // rests on (the tab to open first, then the slot or row inside it, wherever it is on screen). Set
    // by the scene; a step without one, or one that answers null, leaves the arrow where it is.
    std::vector<std::function<eng::GameObject*()>> arrowTarget;

    void awake() override;
    void start() override;
    void update() override;  // follows the arrow's target
    void onDestroy() override;

    // Reports that the action of `step` (0 to 2) has completed; it advances the tutorial only at that
    // step. Anything else is ignored and saves nothing.
    void TutorialProcess(int step);
    // Shows the current step, or ends the tutorial and hides the overlay. The step is checked before
    // any text is asked for, so a step past the last (3 or more) never looks up a text: it ends the
    // tutorial like 3.
    void Refresh();

    // The overlay is showing a step.
    bool shown() const;

private:
    void pointArrow();
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
};
