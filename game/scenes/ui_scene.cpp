#include "game/scenes/ui_scene.h"

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/battle/dungeon.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/progression/quest.h"
#include "game/scenes/ad_windows.h"
#include "game/scenes/craft_window.h"
#include "game/scenes/card_window.h"
#include "game/scenes/dungeon_window.h"
#include "game/scenes/exit_window.h"
#include "game/scenes/inventory_window.h"
#include "game/scenes/item_panel_window.h"
#include "game/scenes/item_extras_window.h"
#include "game/scenes/machine_window.h"
#include "game/scenes/network_time.h"
#include "game/scenes/prestige_window.h"
#include "game/scenes/quest_window.h"
#include "game/scenes/rank_window.h"
#include "game/scenes/reward_windows.h"
#include "game/scenes/skill_window.h"
#include "game/scenes/status_window.h"
#include "game/services/firebase_log.h"
#include "game/services/game_manager.h"
#include "game/services/time_check.h"
#include "game/services/time_server.h"
#include "game/ui/bgm.h"
#include "game/ui/fade.h"
#include "game/ui/menu.h"
#include "game/ui/message.h"
#include "game/ui/save_notice.h"
#include "game/ui/scroll_tile.h"
#include "game/ui/setting.h"
#include "game/ui/sfx.h"
#include "game/ui/tab.h"
#include "game/ui/texts.h"
#include "game/ui/ui_builders.h"
#include "game/ui/volume_slider.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

// Sort orders of the interface layers, bottom to top. The fade covers only the stage, under every
// interface layer: a stage changes every few seconds early on, and a black screen over the windows
// that often would hide what the player is reading and swallow what they tap.
constexpr int kFadeOrder = -1;
constexpr int kHudOrder = 0;
constexpr int kMenuOrder = 10;
constexpr int kSettingOrder = 30;
constexpr int kMessageOrder = 40;

// Where the stage shows through: the band between the HUD strip and the bottom menu.
constexpr float kHudHeight = 96.0f;
constexpr float kStageBottom = 640.0f;
constexpr float kMenuTop = 700.0f;
constexpr float kTabTop = 1160.0f;

GameObject& rootCanvas(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

// What the title scene leaves on the keep-alive scene for the game: the analytics logger, the
// identity holder, the network time and its watchdog. A game entered without the title (tests,
// tools) gets them here, signed in by no one, so that every reader finds them.
void buildKeptServicesIfMissing(eng::Scene& scene) {
    eng::App& app = scene.app();
    eng::Scene& keep = app.scenes().keepAlive();
    Firebase_Log* log = app.find<Firebase_Log>();
    if (!log) log = &keep.spawn("Firebase_Log").add<Firebase_Log>();
    if (!app.find<GameManager>())
        keep.spawn("GameManager").add<GameManager>().firebase_Log = log->handleAs<Firebase_Log>();
    if (!app.find<TimeServer>()) BuildNetworkWatch(keep, log);
}

void buildManagers(eng::Scene& scene) {
    // Database sends the sign-in event as it loads, so the analytics object stands before it.
    buildKeptServicesIfMissing(scene);
    // Item before Database: the new-game grant links its stack to an item row.
    auto& data = scene.spawn("Database");
    data.add<Item>();
    data.add<Database>();

    scene.spawn("Dungeon").add<Dungeon>();

    auto& audio = scene.spawn("Audio");
    auto& bgm = audio.add<BGM>();
    bgm.bgm = {"Sound/bgm_0", "Sound/bgm_1", "Sound/bgm_2"};
    auto& sfx = audio.add<SFX>();
    sfx.item = "Sound/item";
    sfx.use = "Sound/use";
    sfx.potion = "Sound/potion";
    sfx.lv = "Sound/lv";
    sfx.ok = "Sound/ok";
    sfx.attack = "Sound/attack";
    sfx.swing = "Sound/swing";
    sfx.craft = "Sound/craft";
    sfx.machine = "Sound/machine";
    sfx.randomResult_1 = "Sound/randomResult_1";
    sfx.randomResult_2 = "Sound/randomResult_2";
    sfx.monster_Die = "Sound/monster_Die";
    for (int i = 0; i < SFX::kSkillCount; ++i) {
        sfx.skill[std::size_t(i)] = "Sound/skill_" + std::to_string(i);
        sfx.skill_Damage[std::size_t(i)] = "Sound/skill_Damage_" + std::to_string(i);
    }

    // After Database: the first computation of the current stats, at creation, sees the loaded record.
    scene.spawn("Status").add<Status>();
    scene.spawn("Quest").add<Quest>();
}

// The strip at the top: level, stage, cash and prestige points, and the settings button.
void buildHud(eng::Scene& scene, Setting& setting) {
    auto& hud = rootCanvas(scene, "HUD", kHudOrder);
    auto& strip = uib::node(hud, "Strip", {0, 0, 720, kHudHeight});
    uib::image(strip, colors::kHud);
    auto& edge = uib::node(strip, "Edge", {0, kHudHeight - 3, 720, 3});
    uib::image(edge, colors::kEdge);

    auto& lv = uib::node(strip, Texts::kLevelName, {20, 0, 160, kHudHeight});
    uib::label(lv, "Lv. 1", 30, colors::kText, eng::HAlign::Left).setOutline({0, 0, 0, 0.8f}, 2);
    lv.add<Texts>();

    auto& stage = uib::node(strip, Texts::kStageName, {180, 0, 300, kHudHeight});
    uib::label(stage, stageLabelText(1, false), 40, colors::kGold).setOutline({0, 0, 0, 0.9f}, 3);
    stage.add<Texts>();

    auto& cashIcon = uib::node(strip, "CashIcon", {480, 14, 32, 32});
    uib::image(cashIcon, eng::Color::white()).setSpritePath("UI/Cash");
    auto& cash = uib::node(strip, Texts::kCashName, {518, 8, 110, 44});
    uib::label(cash, "0", 28, colors::kText, eng::HAlign::Left).setOutline({0, 0, 0, 0.8f}, 2);
    cash.add<Texts>();

    auto& prestigeIcon = uib::node(strip, "PrestigeIcon", {484, 54, 24, 24});
    uib::image(prestigeIcon, eng::Color::white()).setSpritePath("UI/Star");
    auto& prestige = uib::node(strip, Texts::kPrestigeName, {518, 48, 110, 36});
    uib::label(prestige, "0", 22, colors::kTextDim, eng::HAlign::Left);
    prestige.add<Texts>();

    auto& gear = uib::button(strip, "SettingButton", {640, 12, 68, 68}, "", {0.25f, 0.28f, 0.36f, 1});
    auto& icon = uib::node(gear.gameObject(), "Icon", {6, 6, 56, 56});
    uib::image(icon, eng::Color::white()).setSpritePath("UI/Icon_Settings");
    gear.onClick([&setting] { setting.Open(); });
}

struct MenuTab {
    const char* name;  // object names "Tab_<name>", "Panel_<name>"
    std::string title;
    const char* icon;
};

// An empty window of the bottom menu; the windows of later features fill it. It carries its own
// canvas, so whatever runs in it keeps running while another tab is shown.
GameObject& menuPanel(GameObject& parent, const MenuTab& t) {
    auto& p = uib::panel(parent, std::string("Panel_") + t.name, {8, 0, 704, kTabTop - kMenuTop - 8});
    p.add<eng::Canvas>();
    auto& title = uib::titleStrip(p, 704, 64);
    uib::labelNode(title, "Text", {24, 0, 650, 64}, t.title, 32, colors::kGold, eng::HAlign::Left);
    uib::node(p, "Content", {16, 80, 672, kTabTop - kMenuTop - 104});
    return p;
}

void buildMenu(eng::Scene& scene) {
    auto& menu = rootCanvas(scene, "Menu", kMenuOrder);
    auto& back = uib::node(menu, "Back", {0, kStageBottom, 720, 1280 - kStageBottom});
    uib::image(back, {0.09f, 0.10f, 0.14f, 1}, true);

    // The stage's status bars go in this band, between the stage and the windows.
    uib::node(menu, "StatusArea", {0, kStageBottom, 720, kMenuTop - kStageBottom});

    const std::vector<MenuTab> tabs = {
        {"Equipment", MenuTerms::menu_Equipment(), "UI/Icon_Equipment"},
        {"Inventory", MenuTerms::menu_Inventory(), "UI/Icon_Inventory"},
        {"Skill", MenuTerms::menu_Skill(), "UI/Icon_Skill"},
        {"Card", MenuTerms::menu_Card(), "UI/Icon_Card"},
        {"Craft", MenuTerms::menu_Craft(), "UI/Icon_Craft"},
        {"Machine", MenuTerms::menu_Machine(), "UI/Icon_Machine"},
    };

    auto& panels = uib::node(menu, "Panels", {0, kMenuTop, 720, kTabTop - kMenuTop});
    // The bar's own object is the strip of buttons; showing it again reopens its first tab.
    auto& bar = uib::node(menu, "TabBar", {0, kTabTop, 720, 1280 - kTabTop});
    uib::image(bar, {0.05f, 0.06f, 0.08f, 1});
    auto& tab = bar.add<Tab>();
    auto& lock = menu.add<Menu>();

    const float w = 720.0f / float(tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const MenuTab& t = tabs[i];
        auto& button = uib::node(bar, std::string("Tab_") + t.name, {float(i) * w + 3, 6, w - 6, 108});
        // The bar tints this face: white for the tabs not shown, dark grey for the open one. The
        // translucent plate over it turns that into a raised and a pressed-in look.
        auto& face = uib::image(button, eng::Color::white(), true);
        auto& plate = uib::node(button, "Plate", {0, 0, w - 6, 108});
        uib::image(plate, {0.16f, 0.19f, 0.27f, 0.78f});
        auto& shine = uib::node(button, "Shine", {0, 0, w - 6, 4});
        uib::image(shine, {1.0f, 1.0f, 1.0f, 0.25f});
        auto& icon = uib::node(button, "Icon", {(w - 6) / 2 - 28, 8, 56, 56});
        uib::image(icon, eng::Color::white()).setSpritePath(t.icon);
        auto& caption = uib::labelNode(button, "Text", {0, 66, w - 6, 38}, t.title, 20);
        caption.setOutline({0, 0, 0, 0.9f}, 2);
        button.add<eng::Button>().onClickInt([&tab](int index) { tab.TabClick(index); }, int(i));
        tab.tab.push_back(&button);
        tab.tabPanel.push_back(&menuPanel(panels, t));

        if (std::string_view(t.name) == "Machine") {
            lock.machineButton = &face;
            auto& shade = uib::node(button, "Lock", {0, 0, w - 6, 108});
            uib::image(shade, {0, 0, 0, 0.55f});
            auto& padlock = uib::node(shade, "Icon", {(w - 6) / 2 - 20, 26, 40, 40});
            uib::image(padlock, eng::Color::white()).setSpritePath("UI/Lock");
            lock.machineLock = &shade;
        }
    }
}

GameObject& buildSettings(eng::Scene& scene) {
    auto& root = rootCanvas(scene, "Setting", kSettingOrder);
    auto& setting = root.add<Setting>();
    auto& shade = uib::fill(root, "Shade");
    uib::image(shade, colors::kShade, true);

    auto& window = uib::panel(root, "Window", {80, 380, 560, 440});
    auto& title = uib::titleStrip(window, 560, 72);
    uib::labelNode(title, "Text", {0, 0, 554, 72}, MenuTerms::menu_Settings(), 34, colors::kGold);

    struct Row {
        const char* name;
        std::string caption;
        float y;
    };
    for (const Row& r : {Row{"BGM", MenuTerms::menu_Bgm(), 120}, Row{"SFX", MenuTerms::menu_Sfx(), 220}}) {
        uib::labelNode(window, std::string(r.name) + "Label", {40, r.y, 120, 48}, r.caption, 30, colors::kText,
                       eng::HAlign::Left);
        auto& s = uib::slider(window, std::string(r.name) + "Slider", {170, r.y + 14, 340, 20});
        s.setRange(0.0f, 1.0f);
        if (std::string_view(r.name) == "BGM") s.gameObject().add<BGM_Slider>();
        else s.gameObject().add<SFX_Slider>();
    }
    auto& close = uib::button(window, "Close", {180, 330, 200, 76}, MenuTerms::menu_Close());
    close.onClick([&setting] { setting.Close(); });
    root.setActive(false);
    return root;
}

// A frame of four thin strips, added after the label (child 0) so the label keeps its place.
void frameEdges(GameObject& o, eng::Vec2 size, eng::Color c) {
    const float t = 2.0f;
    const RectF sides[] = {
        {0, 0, size.x, t}, {0, size.y - t, size.x, t}, {0, 0, t, size.y}, {size.x - t, 0, t, size.y}};
    for (const RectF& r : sides) uib::image(uib::node(o, "Edge", r), c);
}

// The message object: child 0 the modal pop-up, child 1 the short notice, then the map notice.
Message& buildMessages(eng::Scene& scene) {
    auto& root = rootCanvas(scene, "Message", kMessageOrder);
    auto& message = root.add<Message>();
    root.add<SaveNotice>();  // the first frame's word on a saved game that was set aside

    auto& popup = uib::fill(root, "Popup");
    uib::image(popup, colors::kShade, true);
    auto& window = uib::panel(popup, "Window", {90, 480, 540, 320});
    // The panel's children: 0 the frame fill, 1 the text the pop-up writes.
    auto& text = uib::labelNode(window, "Text", {30, 30, 480, 170}, "", 30);
    (void)text;
    auto& ok = uib::button(window, "Close", {170, 218, 200, 76}, MenuTerms::menu_Ok());
    ok.onClick([&message] { message.Close(); });
    popup.setActive(false);

    auto& shortNotice = uib::centred(root, "Short", {360, 1060}, {600, 84});
    uib::image(shortNotice, {0.08f, 0.09f, 0.12f, 0.92f});
    // The texts keep a margin inside their frames: a line that fits edge to edge reads as spilling.
    auto& shortText = uib::node(shortNotice, "Text", {24, 6, 552, 72});
    uib::label(shortText, "", 28);
    frameEdges(shortNotice, {600, 84}, colors::kEdge);
    shortNotice.add<eng::CanvasGroup>().setBlocksTaps(false);
    shortNotice.setActive(false);

    auto& mapNotice = uib::centred(root, "MapMessage", {360, 230}, {560, 76});
    uib::image(mapNotice, {0.05f, 0.06f, 0.09f, 0.78f});
    auto& mapText = uib::node(mapNotice, "Text", {24, 4, 512, 68});
    uib::label(mapText, "", 34, colors::kGold).setOutline({0, 0, 0, 0.9f}, 2);
    frameEdges(mapNotice, {560, 76}, {1.0f, 0.86f, 0.45f, 0.9f});
    mapNotice.add<eng::CanvasGroup>().setBlocksTaps(false);
    mapNotice.setActive(false);
    message.mapMessage = &mapNotice;
    return message;
}

void buildFade(eng::Scene& scene) {
    auto& root = rootCanvas(scene, "Fade", kFadeOrder);
    auto& black = uib::node(root, "Black", {0, 0, 720, kStageBottom});
    uib::image(black, {0, 0, 0, 0});
    black.add<Fade>();
}

}  // namespace

void UseGameSprites(eng::App& app) {
    // Interface pictures come from the shared asset cache, which survives every scene reload.
    app.service<eng::UiSystem>().setSpriteResolver(
        [&app](std::string_view path, eng::Renderer&) { return app.service<eng::Assets>().texture(path); });
}

void BuildUiScene(eng::Scene& scene) {
    UseGameSprites(scene.app());

    buildManagers(scene);
    auto& settings = buildSettings(scene);
    buildHud(scene, *settings.get<Setting>());
    buildMenu(scene);
    Message& message = buildMessages(scene);
    buildFade(scene);
    // The daily reset and the ranking window follow the network time while the game runs.
    scene.spawn("TimeCheck").add<TimeCheck>();

    auto& sm = scene.spawn("SM").add<SM>();
    sm.message = &message;
    BuildInventoryWindows(scene, sm);
    BuildItemPanelWindows(scene, sm);
    BuildItemExtraWindows(scene);
    BuildMachineWindows(scene, sm);
    BuildCardWindows(scene, sm);
    BuildCraftWindows(scene, sm);
    BuildStatusWindows(scene);
    BuildDungeonWindow(scene);  // its button goes into the status band
    BuildPrestigeWindows(scene);
    BuildQuestWindow(scene);
    BuildRewardWindows(scene, sm);
    BuildRankWindow(scene);
    BuildAdWindows(scene);
    BuildSkillWindows(scene);
    BuildExitWindow(scene);
}

void BuildMapBackground(eng::GameObject& parent) {
    // Back to front, each row a few tiles wider than the screen so that wrapping happens off-screen.
    struct RowLayout {
        const char* name;
        float y;
        int order;
    };
    constexpr RowLayout kRows[] = {{"Sky", 1.2f, -30}, {"Background", 0.6f, -20}, {"Tile", -0.6f, -10}};
    constexpr int kTiles = 3;
    constexpr float kStartX = -3.2f;    // a full tile left of the view's edge
    constexpr float kTileWorld = 3.2f;  // the 640-pixel pictures at 200 pixels per unit
    for (const RowLayout& r : kRows) {
        auto& row = parent.addChild(r.name);
        for (int i = 0; i < kTiles; ++i) {
            auto& tile = row.addChild(std::string(r.name) + "_" + std::to_string(i));
            tile.setLocalPosition({kStartX + kTileWorld * float(i), r.y});
            tile.add<eng::Sprite>().setSortingOrder(r.order);
        }
        row.add<ScrollTile>();
    }
}
