#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
}

// Shows every refusal, confirmation and event notice, by message key ("notEnough_Cash"): the text is
// the term "Message/message_" + key. Reached by the other parts as SM.message, also from the stage
// scene. Never changes game state.
//
// Object tree it relies on, looked up by child index at every call:
//   child 0: the modal pop-up panel; its label is child 1 of the panel's child 0;
//   child 1: the short-notice panel with a CanvasGroup; its label is its child 0;
//   mapMessage: the map notice with a CanvasGroup; its label is its child 0.
// A tree that does not match is reported once and the call does nothing.
//
// The notices pop in (0.5 s), hold (1.5 s), shrink and fade (0.5 s), then hide; they run on game
// time. A new notice of one kind restarts that kind at once; the three kinds never touch each other.
class Message final : public eng::Component {
public:
    static constexpr const char* kTermPrefix = "Message/message_";
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kOutSeconds = 0.5f;

    eng::GameObject* mapMessage = nullptr;
    eng::Sequence shortSequence;
    eng::Sequence mapSequence;

    void Popup(std::string_view key);
    // The same pop-up for a text that carries one value: "{0}" in the term is replaced by `value`.
    void Popup(std::string_view key, std::string_view value);
    void Close();
    void PopupShorts(std::string_view key);
    void MapPopup(std::string_view key);

private:
    void ResetShortPopup();
    void HideShortPopup();
    void ResetMapPopup();
    void HideMapPopup();
    // Starts the notice animation on `notice`, replacing `running`. False when the tree is wrong.
    bool animate(eng::GameObject* notice, eng::Sequence& running, std::string_view key, bool isMap);
};
