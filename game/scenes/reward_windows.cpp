#include "game/scenes/reward_windows.h"

#include <functional>
#include <string>
#include <vector>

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
#include "game/crafting/craft_list.h"
#include "game/crafting/craft_tab.h"
#include "game/data/localized_terms.h"
#include "game/data/progress_events.h"
#include "game/data/sm.h"
#include "game/progression/daily_reward.h"
#include "game/progression/daily_reward_list.h"
#include "game/progression/playtime.h"
#include "game/progression/playtime_list.h"
#include "game/items/slot.h"
#include "game/progression/tutorial.h"
#include "game/ui/tab.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

// The buttons sit on the stage with the quest button; the windows lie with the quest window, above
// the menu's windows and below the settings and messages. The tutorial's hint lies over the stage and
// the menu but under every window: a window the player opens is what the player is busy with.
using uib::kButtonOrder;
using uib::kWindowOrder;
constexpr int kTutorialOrder = 15;

// The stage's left column, under the quest button.
constexpr RectF kDailyButton{12, 204, 88, 88};
constexpr RectF kPlaytimeButton{12, 300, 88, 88};

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kRowFill;
using uib::colors::kWell;
constexpr eng::Color kMarkShade{0.05f, 0.06f, 0.08f, 0.7f};

GameObject& cashIcon(GameObject& parent, RectF r) {
    auto& icon = uib::node(parent, "Cash", r);
    uib::image(icon, eng::Color::white()).setSpritePath("UI/Cash");
    return icon;
}

// A green reward button whose caption (child 1) is the amount, with the cash icon before it.
eng::Button& rewardButton(GameObject& parent, std::string name, RectF r, float textSize) {
    auto& b = uib::button(parent, std::move(name), r, "", eng::Color::white(), textSize);
    GameObject& o = b.gameObject();
    if (auto* face = o.get<eng::Image>()) face->setSpritePath("UI/ButtonGreen");
    const float icon = r.h * 0.45f;
    if (auto* rt = o.child(1)->get<eng::RectTransform>()) rt->place({0, 0}, {icon + 30, 0}, {r.w - icon - 50, r.h});
    cashIcon(o, {24, (r.h - icon) / 2, icon, icon});
    return b;
}

// The claimed mark laid over a whole row or cell. With `covered`, the stamp lies on a plate of its
// own over what stood there (the reward button and its coin), so the word is never drawn over them.
GameObject& claimedMark(GameObject& parent, RectF r, RectF stampRect, bool covered = false) {
    auto& mark = uib::node(parent, "Claimed", r);
    uib::image(mark, kMarkShade, true);
    if (covered) uib::image(uib::node(mark, "Plate", stampRect), kRowFill);
    uib::labelNode(mark, "Text", stampRect, MenuTerms::menu_Claimed(), 30, kGold).setOutline({0, 0, 0, 0.9f}, 3);
    mark.setActive(false);
    return mark;
}

// A window as the quest window is: a veil that takes the taps behind it, the framed panel with its
// title and close cross. Returns the panel.
GameObject& windowFrame(GameObject& root, RectF r, const std::string& title, std::function<void()> close) {
    uib::image(uib::fill(root, "Veil"), {0, 0, 0, 0.55f}, true);
    auto& window = uib::panel(root, "Window", r);
    auto& head = uib::titleStrip(window, r.w, 72);
    uib::labelNode(head, "Text", {24, 0, r.w - 110, 72}, title, 34, kGold, eng::HAlign::Left);
    auto& cross = uib::button(window, "Close", {r.w - 66, 10, 56, 56}, "", kGrey);
    uib::image(uib::node(cross.gameObject(), "Icon", {9, 9, 38, 38}), eng::Color::white()).setSpritePath("UI/Close");
    cross.onClick(std::move(close));
    return window;
}

eng::Canvas& windowRoot(GameObject& root) {
    if (!root.get<eng::RectTransform>()) root.add<eng::RectTransform>().stretch();
    auto& canvas = root.add<eng::Canvas>();
    canvas.setSortOrder(kWindowOrder);
    return canvas;
}

// A stage button with its icon, caption and badge; returns the badge.
GameObject& stageButton(GameObject& root, std::string name, RectF r, const char* icon, const std::string& caption,
                        std::function<void()> open) {
    auto& b = uib::button(root, std::move(name), r, "", {0.25f, 0.28f, 0.36f, 0.9f});
    auto& o = b.gameObject();
    uib::image(uib::node(o, "Icon", {12, 8, 64, 64}), eng::Color::white()).setSpritePath(icon);
    // Wider than the button: a caption of two words stays on one line under it.
    uib::labelNode(o, "Caption", {-20, 62, r.w + 40, 26}, caption, 14, colors::kText).setOutline({0, 0, 0, 0.9f}, 2);
    auto& red = uib::node(o, "Red", {62, -6, 32, 32});
    uib::image(red, eng::Color::white()).setSpritePath("UI/Badge");
    red.setActive(false);
    b.onClick(std::move(open));
    return red;
}

// ---- Daily reward ------------------------------------------------------------------------------

constexpr RectF kDailyRect{40, 300, 640, 620};
constexpr float kDayW = 136, kDayH = 180;

eng::Template dayTemplate() {
    return {"Daily_RewardList", [](GameObject& cell) {
                cell.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kDayW, kDayH});
                uib::image(cell, kRowFill);
                uib::labelNode(cell, "Day", {0, 6, kDayW, 48}, "", 34, kGold).setOutline({0, 0, 0, 0.9f}, 2);  // 0
                cashIcon(cell, {kDayW / 2 - 26, 58, 52, 52});                                                  // 1
                uib::labelNode(cell, "Amount", {0, 116, kDayW, 48}, "", 30, colors::kText)                     // 2
                    .setOutline({0, 0, 0, 0.8f}, 2);
                claimedMark(cell, {0, 0, kDayW, kDayH}, {0, 0, kDayW, kDayH});  // 3
                cell.add<Daily_RewardList>();
            }};
}

Daily_Reward& buildDailyWindow(eng::Scene& scene) {
    auto& root = scene.spawn("Daily_Reward");
    auto& daily = root.add<Daily_Reward>();
    auto& canvas = windowRoot(root);
    daily.canvas = &canvas;
    const RectF r = kDailyRect;
    auto& window = windowFrame(root, r, TranslateTerm("Menu/menu_Daily"), [&daily] { daily.Close(); });

    auto& well = uib::node(window, "Days", {24, 96, r.w - 48, 2 * kDayH + 16 + 32});
    uib::image(well, kWell);
    auto& list = uib::node(well, "List", {0, 0, r.w - 48, 2 * kDayH + 16 + 32});
    auto& grid = list.add<eng::GridLayout>();
    grid.setCellSize({kDayW, kDayH});
    grid.setSpacing({(r.w - 48 - 32 - 4 * kDayW) / 3, 16});
    grid.setColumns(4);
    grid.setPadding({16, 16});
    daily.content = &list;
    daily.dailyList = dayTemplate();

    auto& claim = rewardButton(window, "Reward", {r.w / 2 - 120, r.h - 120, 240, 92}, 34);
    claim.onClick([&daily] { daily.Reward(); });
    daily.rewardButton = &claim.gameObject();
    canvas.setEnabled(false);
    return daily;
}

// ---- Playtime ----------------------------------------------------------------------------------

constexpr RectF kPlaytimeRect{24, 200, 672, 820};
constexpr float kListWidth = 624.0f;
constexpr float kRowHeight = 112.0f;

eng::Template playtimeRowTemplate() {
    return {"PlaytimeList", [](GameObject& row) {
                row.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kListWidth, kRowHeight});
                uib::image(row, kRowFill, true);
                uib::labelNode(row, "Require", {28, 0, 380, kRowHeight}, "", 34, kGold, eng::HAlign::Left)  // 0
                    .setOutline({0, 0, 0, 0.9f}, 2);
                auto& reward = rewardButton(row, "Reward", {kListWidth - 216, 16, 180, 80}, 28);          // 1
                claimedMark(row, {0, 0, kListWidth, kRowHeight}, {kListWidth - 216, 16, 180, 80}, true);  // 2
                auto& view = row.add<PlaytimeList>();
                reward.onClick([&view] { view.Reward(); });
            }};
}

Playtime& buildPlaytimeWindow(eng::Scene& scene) {
    auto& root = scene.spawn("Playtime");
    auto& playtime = root.add<Playtime>();
    auto& canvas = windowRoot(root);
    playtime.canvas = &canvas;
    const RectF r = kPlaytimeRect;
    auto& window = windowFrame(root, r, TranslateTerm("Menu/menu_Playtime"), [&playtime] { playtime.Close(); });

    auto& timer = uib::labelNode(window, "Timer", {24, 84, kListWidth, 56}, Playtime::TimerText(0), 30, colors::kText);
    timer.setRichText(true);
    playtime.timer = &timer;

    const float listTop = 150, listH = r.h - listTop - 24;
    auto& view = uib::node(window, "Scroll", {24, listTop, kListWidth, listH});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    auto& list = uib::node(view, "List", {0, 0, kListWidth, 0});
    auto& layout = list.add<eng::GridLayout>();
    layout.setCellSize({kListWidth - 16, kRowHeight});
    layout.setSpacing({0, 8});
    layout.setColumns(1);
    layout.setPadding({8, 8});
    layout.setFitHeight(true);
    sv.setContent(list.get<eng::RectTransform>());
    playtime.content = &list;
    playtime.playtimeList = playtimeRowTemplate();
    canvas.setEnabled(false);
    return playtime;
}

// ---- Tutorial ----------------------------------------------------------------------------------

// The hint box spans the stage under the left buttons; the arrow hangs from the top of the tab bar.
constexpr RectF kHintRect{12, 396, 696, 64};
constexpr float kTabTop = 1160.0f;
constexpr float kTabWidth = 720.0f / 6.0f;  // the bottom menu's six tabs
constexpr int kInventoryTab = 1;
constexpr int kCraftTab = 4;
constexpr int kConsumablesTab = 1;  // of the craft screen: potions and tonics

float tabCentre(int tab) { return kTabWidth * (float(tab) + 0.5f) - kHintRect.x; }

// The arrow's targets, looked up when asked: the windows are built after the tutorial, and the
// slots come and go with the inventory.
GameObject* menuTab(eng::App& app, int tab) {
    const Tab* bar = app.find<Tab>();
    return bar && std::size_t(tab) < bar->tab.size() ? bar->tab[std::size_t(tab)] : nullptr;
}

bool tabOpen(eng::App& app, int tab) {
    const Tab* bar = app.find<Tab>();
    return bar && bar->openIndex() == tab;
}

// The inventory tab until it is open, then the slot that holds `item`.
GameObject* inventoryTarget(eng::App& app, int item) {
    if (!tabOpen(app, kInventoryTab)) return menuTab(app, kInventoryTab);
    const Tab* bar = app.find<Tab>();
    std::vector<Slot*> slots;
    bar->tabPanel[kInventoryTab]->getAllInChildren<Slot>(slots);
    for (Slot* s : slots)
        if (s->itemInfo && s->itemInfo->id == item) return &s->gameObject();
    return nullptr;
}

// The craft tab, then the craft screen's consumables tab, then the row that makes `item`.
GameObject* craftTarget(eng::App& app, int item) {
    if (!tabOpen(app, kCraftTab)) return menuTab(app, kCraftTab);
    CraftTab* tabs = app.find<CraftTab>();
    GameObject* consumables = tabs ? tabs->gameObject().child(kConsumablesTab) : nullptr;
    const auto* button = consumables ? consumables->get<eng::Button>() : nullptr;
    if (button && button->interactable()) return consumables;  // another tab is open
    std::vector<CraftList*> rows;
    app.find<Tab>()->tabPanel[kCraftTab]->getAllInChildren<CraftList>(rows);
    for (CraftList* r : rows)
        if (r->db.item == item) return &r->gameObject();
    return nullptr;
}

void buildTutorial(eng::Scene& scene) {
    auto& root = scene.spawn("Tutorial");
    root.add<eng::RectTransform>().stretch();
    root.add<eng::Canvas>().setSortOrder(kTutorialOrder);

    auto& overlay = uib::node(root, "Overlay", kHintRect);
    uib::image(overlay, {0.05f, 0.06f, 0.09f, 0.85f});  // takes no taps: the tutorial blocks nothing
    // Child 0, the text. The box's frame hangs under it, so hiding the text hides the frame with it.
    auto& text = uib::labelNode(overlay, "Text", {0, 0, kHintRect.w, kHintRect.h}, "", 24, colors::kText);
    text.setRichText(true);
    text.setOutline({0, 0, 0, 0.9f}, 2);
    const RectF edges[] = {{0, 0, kHintRect.w, 2},
                           {0, kHintRect.h - 2, kHintRect.w, 2},
                           {0, 0, 2, kHintRect.h},
                           {kHintRect.w - 2, 0, 2, kHintRect.h}};
    for (const RectF& e : edges) uib::image(uib::node(text.gameObject(), "Edge", e), colors::kEdge);

    // Child 1. Its anchor is the top of the tab bar; the tip rests just above it and bobs upwards.
    auto& arrow = overlay.addChild("Arrow");
    auto& rt = arrow.add<eng::RectTransform>();
    rt.setAnchors({0, (kTabTop - kHintRect.y) / kHintRect.h}, {0, (kTabTop - kHintRect.y) / kHintRect.h});
    rt.setPivot({0.5f, 1.0f});
    rt.setSize({48, 56});
    rt.setAnchoredPosition({tabCentre(kInventoryTab), -6});
    uib::image(arrow, eng::Color::white()).setSpritePath("UI/Arrow");

    auto& tutorial = overlay.add<Tutorial>();
    eng::App& app = scene.app();
    tutorial.arrowTarget = {[&app] { return inventoryTarget(app, progress::kTutorialPackItem); },
                            [&app] { return craftTarget(app, progress::kTutorialTonicItem); },
                            [&app] { return inventoryTarget(app, progress::kTutorialTonicItem); }};
}

}  // namespace

void BuildRewardWindows(eng::Scene& scene, SM& sm) {
    Daily_Reward& daily = buildDailyWindow(scene);
    Playtime& playtime = buildPlaytimeWindow(scene);
    sm.daily_Reward = &daily;

    auto& buttons = scene.spawn("RewardButtons");
    buttons.add<eng::RectTransform>().stretch();
    buttons.add<eng::Canvas>().setSortOrder(kButtonOrder);
    daily.red = &stageButton(buttons, "DailyButton", kDailyButton, "UI/Icon_Daily", TranslateTerm("Menu/menu_Daily"),
                             [&daily] { daily.Open(); });
    playtime.red = &stageButton(buttons, "PlaytimeButton", kPlaytimeButton, "UI/Icon_Playtime",
                                TranslateTerm("Menu/menu_Playtime"), [&playtime] { playtime.Open(); });

    buildTutorial(scene);
}
