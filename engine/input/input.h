#pragma once
#include <string>

#include "engine/core/math.h"

namespace eng {

class App;

enum class Key { Escape, Backspace, Enter };

// Pointer and key state of the current frame, in logical screen pixels (720 x 1280, y down).
// The windowed loop feeds it from SDL events before each frame; tests feed it directly.
// One pointer: the mouse, or the first finger of a touch screen.
class Input {
public:
    explicit Input(App&) {}

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    bool keyHeld(Key k) const { return keys_[int(k)]; }
    bool keyPressedThisFrame(Key k) const { return keysPressed_[int(k)]; }
    // UTF-8 text typed this frame (SDL text input), for focused text fields.
    const std::string& textEntered() const { return text_; }
    // The player closed the window in this frame. A game that asks first takes the request (true,
    // once per request); one left untaken ends the windowed run after the frame.
    bool takeCloseRequest() {
        if (!closeRequested_ || closeTaken_) return false;
        closeTaken_ = true;
        return true;
    }
    bool closeRequestPending() const { return closeRequested_ && !closeTaken_; }

    // Feeding, by the loop or a test. beginFrame() clears the per-frame edges.
    void beginFrame() {
        pressed_ = released_ = false;
        for (bool& k : keysPressed_) k = false;
        text_.clear();
        closeRequested_ = closeTaken_ = false;
    }
    void pointerMove(Vec2 p) { pointer_ = p; }
    void pointerDown(Vec2 p) {
        pointer_ = p;
        held_ = true;
        pressed_ = true;
    }
    void pointerUp(Vec2 p) {
        pointer_ = p;
        held_ = false;
        released_ = true;
    }
    void keyDown(Key k) {
        if (!keys_[int(k)]) keysPressed_[int(k)] = true;
        keys_[int(k)] = true;
    }
    void keyUp(Key k) { keys_[int(k)] = false; }
    void typeText(const std::string& utf8) { text_ += utf8; }
    void requestClose() { closeRequested_ = true; }

private:
    Vec2 pointer_{};
    bool held_ = false, pressed_ = false, released_ = false;
    bool keys_[3] = {};
    bool keysPressed_[3] = {};
    bool closeRequested_ = false, closeTaken_ = false;
    std::string text_;
};

}  // namespace eng
