#include "game/scenes/dungeon_window.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/dungeon.h"
#include "game/battle/dungeon_list.h"
#include "game/battle/dungeon_tab.h"
#include "game/data/localized_terms.h"
#include "game/items/slot.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

// Above the menu's windows and the recipe panels, below the settings and the messages, so a refusal
// shows on top of the window.
using uib::kWindowOrder;
// Over the menu's window area: the stage and the status band above stay in view, so a run can be
// watched with the window open and the counter drops as the kill is paid.
constexpr RectF kWindowRect{8, 704, 704, 452};
constexpr float kInnerWidth = 672.0f;
constexpr float kTabHeight = 54.0f;
constexpr float kRowHeight = 56.0f;
constexpr float kRowWidth = kInnerWidth - 16;  // inside the list's padding
constexpr float kRowSlot = 50.0f;

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kRowFill;
using uib::colors::kWell;

// A slot view that only shows: its own button is switched off, so a tap falls through to the row.
void displaySlot(GameObject& parent, float size, eng::Vec2 at) {
    auto& o = parent.addChild("Slot");
    SlotTemplate(size).build(o);
    o.get<eng::RectTransform>()->place({0, 0}, at, {size, size});
    if (auto* b = o.get<eng::Button>()) b->setEnabled(false);
}

// Children: 0 the reward slot, 1 the title, 2 the gate picture that greys while out of reach.
eng::Template rowTemplate() {
    return {"DungeonList", [](GameObject& o) {
                o.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kRowWidth, kRowHeight});
                uib::image(o, kRowFill, true);
                displaySlot(o, kRowSlot, {8, (kRowHeight - kRowSlot) / 2});
                uib::labelNode(o, "Title", {76, 0, 440, kRowHeight}, "", 26, kGold, eng::HAlign::Left)
                    .setOutline({0, 0, 0, 0.8f}, 2);
                auto& gate = uib::node(o, "Gate", {kRowWidth - 62, (kRowHeight - 50) / 2, 50, 50});
                uib::image(gate, eng::Color::white()).setSpritePath("UI/Icon_Dungeon");
                auto* self = &o.add<DungeonList>();
                o.add<eng::Button>().onClick([self] { self->Click(); });
            }};
}

// The five tab buttons, children of the strip in tab order: a face the strip tints (white, or dark
// grey for the open tab) under a translucent plate, the reward's icon and its name.
void buildTabs(GameObject& window, GameObject& list) {
    auto& strip = uib::node(window, "DungeonTab", {16, 66, kInnerWidth, kTabHeight});
    auto& tabs = strip.add<DungeonTab>();
    tabs.content = &list;
    const float w = kInnerWidth / float(DungeonTab::tabItem.size());
    for (std::size_t i = 0; i < DungeonTab::tabItem.size(); ++i) {
        const int reward = DungeonTab::tabItem[i];
        auto& b = uib::node(strip, "Tab_" + std::to_string(i), {float(i) * w + 2, 0, w - 4, kTabHeight});
        uib::image(b, eng::Color::white(), true);
        uib::image(uib::node(b, "Plate", {0, 0, w - 4, kTabHeight}), {0.16f, 0.19f, 0.27f, 0.78f});
        uib::image(uib::node(b, "Icon", {4, 11, 32, 32}), eng::Color::white())
            .setSpritePath("Item/" + std::to_string(reward));
        uib::labelNode(b, "Text", {36, 0, w - 40, kTabHeight}, TranslateTerm(TermKeys::itemName(reward)), 15,
                       colors::kText)
            .setOutline({0, 0, 0, 0.9f}, 2);
        b.add<eng::Button>().onClickInt([&tabs](int tab) { tabs.Click(tab); }, int(i));
    }
}

void buildButton(GameObject& statusArea, Dungeon& dungeon) {
    auto& b = uib::button(statusArea, "DungeonButton", {590, 5, 60, 50}, "", {0.25f, 0.28f, 0.36f, 1});
    uib::image(uib::node(b.gameObject(), "Icon", {9, 4, 42, 42}), eng::Color::white()).setSpritePath("UI/Icon_Dungeon");
    b.onClick([&dungeon] { dungeon.Open(); });
}

}  // namespace

void BuildDungeonWindow(eng::Scene& scene) {
    GameObject* root = scene.findRoot("Dungeon");
    Dungeon* dungeon = root ? root->get<Dungeon>() : nullptr;
    if (!dungeon) return;
    if (!root->get<eng::RectTransform>()) root->add<eng::RectTransform>().stretch();
    auto& canvas = root->add<eng::Canvas>();
    canvas.setSortOrder(kWindowOrder);
    dungeon->canvas = &canvas;

    auto& window = uib::panel(*root, "Window", kWindowRect);
    auto& head = uib::titleStrip(window, kWindowRect.w, 56);
    uib::labelNode(head, "Text", {20, 0, 300, 56}, TranslateTerm("Menu/menu_Dungeon"), 30, kGold, eng::HAlign::Left);
    uib::image(uib::node(head, "Ticket", {388, 12, 32, 32}), eng::Color::white()).setSpritePath("UI/Ticket");
    dungeon->ticketCounter =
        &uib::labelNode(head, "Count", {426, 0, 200, 56}, "", 26, colors::kText, eng::HAlign::Left);
    auto& close = uib::button(window, "Close", {kWindowRect.w - 58, 7, 48, 48}, "", kGrey);
    uib::image(uib::node(close.gameObject(), "Icon", {7, 7, 34, 34}), eng::Color::white()).setSpritePath("UI/Close");
    close.onClick([dungeon] { dungeon->Close(); });

    const float listTop = 66 + kTabHeight + 8;
    auto& view = uib::node(window, "Scroll", {16, listTop, kInnerWidth, kWindowRect.h - listTop - 14});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    auto& list = uib::node(view, "List", {0, 0, kInnerWidth, 0});
    auto& layout = list.add<eng::GridLayout>();
    layout.setCellSize({kRowWidth, kRowHeight});
    layout.setSpacing({0, 4});
    layout.setColumns(1);
    layout.setPadding({8, 5});  // five rows, one tab's worth, fit without scrolling
    layout.setFitHeight(true);
    sv.setContent(list.get<eng::RectTransform>());
    dungeon->content = &list;
    dungeon->dungeonList = rowTemplate();
    buildTabs(window, list);
    canvas.setEnabled(false);

    GameObject* menu = scene.findRoot("Menu");
    if (GameObject* area = menu ? menu->findChild("StatusArea") : nullptr) buildButton(*area, *dungeon);
}
