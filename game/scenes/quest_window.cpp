/*
 * Dresses the existing Quest root as a scrolling window and adds a separate stage button that
 * opens it. Quest receives the canvas, the list object that holds the rows and the template for a
 * row. Each row made from that template carries its own QuestListRow, which takes the tap on the
 * row's reward button. The stage button's badge goes to Quest as well, so the manager must exist
 * before this runs; if it doesn't, neither window nor button is made.
 */
#include "game/scenes/quest_window.h"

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
#include "engine/ui/slider.h"
#include "game/data/localized_terms.h"
#include "game/data/wiring.h"
#include "game/progression/quest.h"
#include "game/progression/quest_list_row.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

// Above the stage and HUD, below the menu: the button sits on the stage under the HUD strip.
using uib::kButtonOrder;
// Above the menu's windows and the recipe panels, below the settings and the messages.
using uib::kWindowOrder;
// The list's width of 624 is this window's 672 less 24 on each side.
constexpr RectF kWindowRect{24, 200, 672, 820};
constexpr float kListWidth = 624.0f;
constexpr float kRowHeight = 124.0f;

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kRowFill;
using uib::colors::kWell;

// One quest row; the children's order is what QuestListRow reads.
eng::Template rowTemplate() {
    return {"QuestList", [](GameObject& row) {
                row.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kListWidth, kRowHeight});
                uib::image(row, kRowFill, true);

                auto& title = uib::labelNode(row, "Title", {20, 12, 400, 40}, "", 26, kGold, eng::HAlign::Left);  // 0
                title.setRichText(true);

                // A slider used as a plain gauge: it takes no input, and its knob is made
                // transparent rather than removed, so the slider's own children keep their
                // positions.
                auto& bar = uib::slider(row, "Progress", {20, 70, 400, 34});  // 1
                bar.setInteractable(false);
                GameObject& barObject = bar.gameObject();
                if (GameObject* knob = barObject.child(1))
                    if (auto* image = knob->get<eng::Image>()) image->setColor({1, 1, 1, 0});
                // The count hangs under the bar, not the row, so it doesn't shift the child
                // numbers of the row.
                uib::labelNode(barObject, "Count", {0, 0, 400, 34}, "0/0", 20, colors::kText)
                    .setOutline({0, 0, 0, 0.9f}, 2);

                // The face is tinted grey until the reward can be taken; child 2 is the amount.
                auto& reward = uib::button(row, "Reward", {444, 22, 160, 80}, "", eng::Color::white(), 24);  // 2
                if (auto* face = reward.gameObject().get<eng::Image>()) face->setSpritePath("UI/ButtonGreen");
                auto& amount = uib::node(reward.gameObject(), "Amount", {0, 0, 160, 80});  // after Shine and Text
                auto& icon = uib::node(amount, "Cash", {14, 24, 32, 32});
                uib::image(icon, eng::Color::white()).setSpritePath("UI/Cash");
                uib::labelNode(amount, "Text", {50, 0, 100, 80}, "", 28, colors::kText).setOutline({0, 0, 0, 0.8f}, 2);

                // Covers the whole row and takes taps, so the reward button beneath can't be
                // pressed while the mark is shown. The stamp uses that button's own rectangle.
                auto& mark = uib::node(row, "Cleared", {0, 0, kListWidth, kRowHeight});  // 3
                uib::image(mark, {0.05f, 0.06f, 0.08f, 0.7f}, true);
                auto& stamp = uib::labelNode(mark, "Text", {444, 22, 160, 80}, "CLEAR", 32, kGold);
                stamp.setOutline({0, 0, 0, 0.9f}, 3);
                mark.setActive(false);

                // Added once the four children stand, since it finds them by position. The reward
                // button's callback refers to it and belongs to the same row.
                auto& view = row.add<QuestListRow>();
                reward.onClick([&view] { view.Reward(); });
            }};
}

void buildButton(eng::Scene& scene, Quest& quest) {
    auto& root = scene.spawn("QuestButton");
    root.add<eng::RectTransform>().stretch();
    root.add<eng::Canvas>().setSortOrder(kButtonOrder);
    auto& b = uib::button(root, "Button", {12, 108, 88, 88}, "", {0.25f, 0.28f, 0.36f, 0.9f});
    auto& icon = uib::node(b.gameObject(), "Icon", {12, 8, 64, 64});
    uib::image(icon, eng::Color::white()).setSpritePath("UI/Icon_Quest");
    uib::labelNode(b.gameObject(), "Text", {0, 62, 88, 24}, MenuTerms::menu_Quest(), 16, colors::kText)
        .setOutline({0, 0, 0, 0.9f}, 2);
    // The badge juts out 6 past the button's top and right edges: 62 + 32 = 94 on a button 88
    // wide. It starts hidden, and Quest gets the pointer to it.
    auto& red = uib::node(b.gameObject(), "Red", {62, -6, 32, 32});
    uib::image(red, eng::Color::white()).setSpritePath("UI/Badge");
    red.setActive(false);
    b.onClick([&quest] { quest.Open(); });
    quest.red = &red;
}

}  // namespace

void BuildQuestWindow(eng::Scene& scene) {
    GameObject* root = scene.findRoot("Quest");
    Quest* quest = root ? root->get<Quest>() : nullptr;
    if (!VELLUM_WIRED(quest, "the Quest root's manager, spawned with the UI scene's managers")) return;
    // The root was spawned elsewhere and may already have a RectTransform; if so, it is kept as it
    // is.
    if (!root->get<eng::RectTransform>()) root->add<eng::RectTransform>().stretch();
    auto& canvas = root->add<eng::Canvas>();
    canvas.setSortOrder(kWindowOrder);
    quest->canvas = &canvas;

    // A dark veil that takes the taps meant for what lies behind the window.
    uib::image(uib::fill(*root, "Veil"), {0, 0, 0, 0.55f}, true);
    auto& window = uib::panel(*root, "Window", kWindowRect);
    auto& head = uib::titleStrip(window, kWindowRect.w, 72);
    uib::labelNode(head, "Text", {24, 0, 500, 72}, MenuTerms::menu_Quest(), 34, kGold, eng::HAlign::Left);
    auto& close = uib::button(window, "Close", {kWindowRect.w - 66, 10, 56, 56}, "", kGrey);
    uib::image(uib::node(close.gameObject(), "Icon", {9, 9, 38, 38}), eng::Color::white()).setSpritePath("UI/Close");
    close.onClick([quest] { quest->Close(); });

    // 820 - 110 = 710: the scroll area runs from 90 to 800, 20 above the window's foot.
    const float listH = kWindowRect.h - 110;
    auto& view = uib::node(window, "Scroll", {24, 90, kListWidth, listH});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    // The height starts at 0 because the layout's fit-height setting sizes the list to its rows; a
    // fixed height here would not follow the number of quests.
    auto& list = uib::node(view, "List", {0, 0, kListWidth, 0});
    auto& layout = list.add<eng::GridLayout>();
    // 624 less the padding of 8 on each side gives cells 608 wide; with the gap, rows repeat every
    // 132.
    layout.setCellSize({kListWidth - 16, kRowHeight});
    layout.setSpacing({0, 8});
    layout.setColumns(1);
    layout.setPadding({8, 8});
    layout.setFitHeight(true);
    sv.setContent(list.get<eng::RectTransform>());
    quest->content = &list;
    quest->questList = rowTemplate();
    // Only the canvas is switched off, so the root and Quest on it stay active while the window is
    // hidden.
    canvas.setEnabled(false);

    buildButton(scene, *quest);
}
