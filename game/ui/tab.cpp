/*
 * Runs a bar of buttons and panels paired by index, where opening one panel closes the others. A
 * switch goes through TabClick, which closes all panels, then paints the chosen button and opens
 * its panel. No index of the open tab is stored: isOpen reads the state back from the panels
 * themselves.
 */
#include "game/ui/tab.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {
void paint(eng::GameObject* button, bool selected) {
    if (!button) return;
    if (auto* image = button->get<eng::Image>()) {
        if (selected) image->setColorBytes(Tab::kSelected[0], Tab::kSelected[1], Tab::kSelected[2], Tab::kSelected[3]);
        else image->setColorBytes(255, 255, 255, 255);
    }
}
}  // namespace

// Shown again: the bar reopens on its first available tab, never on the one left open.
void Tab::onEnable() {
    CloseAll();
    First();
}

std::size_t Tab::usableCount() const {
    if (tab.size() != tabPanel.size())
        eng::log::warnOnce("Tab:" + gameObject().name(), "ui",
                           "tab bar '{}' has {} buttons but {} panels; the extra ones are ignored", gameObject().name(),
                           tab.size(), tabPanel.size());
    // With 5 buttons and 4 panels this gives 4, so an index below it is valid in both lists.
    return std::min(tab.size(), tabPanel.size());
}

// Must read the same switch that setOpen writes: the canvas if there is one, otherwise the
// object's activity.
bool Tab::isOpen(const eng::GameObject& panel) {
    if (auto* canvas = panel.get<eng::Canvas>()) return canvas->enabled();
    return panel.activeSelf();
}

// A panel with its own canvas is only hidden, so its components go on running while closed.
void Tab::setOpen(eng::GameObject& panel, bool open) {
    if (auto* canvas = panel.get<eng::Canvas>()) canvas->setEnabled(open);
    else panel.setActive(open);
}

void Tab::TabClick(int i) {
    const std::size_t n = usableCount();
    // A bad index or null panel is refused before CloseAll, so the open tab stays as it was.
    if (i < 0 || std::size_t(i) >= n || !tabPanel[std::size_t(i)]) {
        eng::log::warnOnce("TabClick:" + gameObject().name() + ":" + std::to_string(i), "ui",
                           "tab bar '{}' has no tab {}", gameObject().name(), i);
        return;
    }
    eng::GameObject& panel = *tabPanel[std::size_t(i)];
    if (isOpen(panel)) return;
    CloseAll();
    paint(tab[std::size_t(i)], true);
    setOpen(panel, true);
}

void Tab::First() {
    const std::size_t n = usableCount();
    // An open tab is kept; after CloseAll, as in onEnable, none is open and the first active
    // button decides.
    for (std::size_t i = 0; i < n; ++i)
        if (tabPanel[i] && isOpen(*tabPanel[i])) {
            TabClick(int(i));
            return;
        }
    for (std::size_t i = 0; i < n; ++i)
        if (tab[i] && tab[i]->activeSelf()) {
            TabClick(int(i));
            return;
        }
}

void Tab::CloseAll() {
    const std::size_t n = usableCount();
    for (std::size_t i = 0; i < n; ++i) {
        if (tabPanel[i]) setOpen(*tabPanel[i], false);
        paint(tab[i], false);
    }
}

int Tab::openIndex() const {
    // Takes the smaller size directly, so asking for the index never logs a mismatch.
    const std::size_t n = std::min(tab.size(), tabPanel.size());
    for (std::size_t i = 0; i < n; ++i)
        if (tabPanel[i] && isOpen(*tabPanel[i])) return int(i);
    return -1;
}
