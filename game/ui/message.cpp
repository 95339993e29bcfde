#include "game/ui/message.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/data/localized_terms.h"

namespace {

eng::GameObject* childAt(eng::GameObject* o, std::size_t i) { return o ? o->child(i) : nullptr; }

eng::Label* labelOf(eng::GameObject* o) { return o ? o->get<eng::Label>() : nullptr; }

void reportTree(const eng::GameObject& owner, const char* what) {
    eng::log::warnOnce(std::string("Message:") + what, "ui", "message object '{}' lacks its {}", owner.name(), what);
}

}  // namespace

void Message::Popup(std::string_view key) {
    eng::GameObject* panel = childAt(&gameObject(), 0);
    eng::Label* label = labelOf(childAt(childAt(panel, 0), 1));
    if (!label) return reportTree(gameObject(), "modal panel label");
    panel->setActive(true);
    label->setText(TranslateTerm(TermKeys::message(key)));
}

void Message::Popup(std::string_view key, std::string_view value) {
    Popup(key);
    eng::Label* label = labelOf(childAt(childAt(childAt(&gameObject(), 0), 0), 1));
    if (!label) return;
    std::string text = label->text();
    // Placed as plain text: a value from the store must not be read as a format of its own.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    // A long value (a file name) wraps and shrinks with the label's fitting.
    label->setText(text);
}

void Message::Close() {
    if (eng::GameObject* panel = childAt(&gameObject(), 0)) panel->setActive(false);
}

void Message::PopupShorts(std::string_view key) {
    if (!animate(childAt(&gameObject(), 1), shortSequence, key, false)) reportTree(gameObject(), "short notice");
}

void Message::MapPopup(std::string_view key) {
    if (!animate(mapMessage, mapSequence, key, true)) reportTree(gameObject(), "map notice");
}

bool Message::animate(eng::GameObject* notice, eng::Sequence& running, std::string_view key, bool isMap) {
    eng::Label* label = labelOf(childAt(notice, 0));
    eng::CanvasGroup* group = notice ? notice->get<eng::CanvasGroup>() : nullptr;
    if (!label || !group) return false;
    notice->setActive(true);
    label->setText(TranslateTerm(TermKeys::message(key)));
    // Stopped where it stands: the old run's hide step must not fire under the new notice.
    running.kill();
    // The reset happens now, not at the first step, so a notice that was fading never shows one
    // frame of its old scale or alpha under the new text.
    running = eng::Tweens::sequence(*this)
                  .startWith([this, isMap] { isMap ? ResetMapPopup() : ResetShortPopup(); })
                  .append(eng::Tweens::scale(*notice, {1.0f, 1.0f}, kPopSeconds).setEase(eng::Ease::OutBack))
                  .appendInterval(kHoldSeconds)
                  .append(eng::Tweens::scale(*notice, {0.0f, 0.0f}, kOutSeconds).setEase(eng::Ease::OutQuad))
                  .join(eng::Tweens::alpha(*group, 0.0f, kOutSeconds).setEase(eng::Ease::OutQuad))
                  .appendCallback([this, isMap] { isMap ? HideMapPopup() : HideShortPopup(); });
    return true;
}

namespace {
void resetNotice(eng::GameObject* notice) {
    if (!notice) return;
    notice->setLocalScale({0.0f, 0.0f});
    if (auto* group = notice->get<eng::CanvasGroup>()) group->setAlpha(1.0f);
}
}  // namespace

void Message::ResetShortPopup() { resetNotice(childAt(&gameObject(), 1)); }
void Message::ResetMapPopup() { resetNotice(mapMessage); }

void Message::HideShortPopup() {
    if (eng::GameObject* n = childAt(&gameObject(), 1)) n->setActive(false);
}
void Message::HideMapPopup() {
    if (mapMessage) mapMessage->setActive(false);
}
