/*
 * Builds both sides of the skills. `BuildSkillWindows` puts a `SkillManager` on the menu's skill
 * panel, then gives it the unlock pop-up, a scrolling list of rows and a bar of buttons, one row
 * and one button per skill id. `BuildSkillStage` later finds that manager through the app and
 * hands it a stage parent and one object template per id. The skill id ties everything together:
 * it picks the icon, the price, the effect frames and the slot in the manager's arrays. The
 * windows must be built before the stage, or the stage has no manager to fill.
 */
#include "game/scenes/skill_window.h"

#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/skill.h"
#include "game/battle/skill_button.h"
#include "game/battle/skill_manager.h"
#include "game/battle/skill_row.h"
#include "game/battle/skill_unlock.h"
#include "game/data/localized_terms.h"
#include "game/data/wiring.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

constexpr int kSkillBarOrder = 5;  // over the stage, under the menu
constexpr int kPopupOrder = 24;    // with the other pop-up windows, under settings and messages

// Rows follow each other every 80 + 6 = 86 units, so the row of id 2 starts at y = 172.
constexpr float kRowW = 672.0f;
constexpr float kRowH = 80.0f;
constexpr float kRowGap = 6.0f;

using uib::colors::kGold;
using uib::colors::kWell;
constexpr eng::Color kMana{0.45f, 0.70f, 1.0f, 1};
constexpr eng::Color kCash{0.55f, 0.90f, 0.55f, 1};

// The stage's collision categories: skills hit as shots do, so the monsters' filter already has them.
constexpr std::uint16_t kCategoryMonster = 0x0002;
constexpr std::uint16_t kCategoryShot = 0x0004;
constexpr int kSkillOrder = -4;

// Shared by the list rows and the bar buttons, so a skill looks the same in both; id 3 gives
// "UI/Skill_3".
std::string icon(int id) { return "UI/Skill_" + std::to_string(id); }

GameObject& rootLayer(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

// The label starts empty. The arrows get their text right after creation, while the level, mana
// and cool-down labels stay blank until something else writes them.
eng::Label& text(GameObject& row, const char* name, eng::RectF r, float size, eng::Color c,
                 eng::HAlign h = eng::HAlign::Left) {
    return uib::labelNode(row, name, r, "", size, c, h);
}

// Child order is what SkillRow reads: 0 the frame fill (with the icon on it), 1 level, 2-3 mana,
// 4-5 cool-down, 6 upgrade, 7 lock; the arrows come after, out of the way of those indexes.
void buildRow(GameObject& content, int id, float y) {
    auto& row = uib::panel(content, "SkillList_" + std::to_string(id), {0, y, kRowW, kRowH}, colors::kPanelInner,
                           {0.30f, 0.34f, 0.44f, 1}, 2.0f);
    // The row's buttons capture this component by reference. Both sit under the same row object,
    // so they belong to one tree.
    auto& list = row.add<SkillRow>();
    list.id = id;
    // The panel's frame fill is its first child: the icon sits on it.
    auto& iconFrame = uib::node(row.childCount() > 0 ? *row.child(0) : row, "Icon", {8, 6, 64, 64});
    uib::image(iconFrame, eng::Color::white()).setSpritePath(icon(id));

    text(row, "Lv", {86, 4, 104, 72}, 26, kGold).setOutline({0, 0, 0, 0.9f}, 2);
    text(row, "Mp", {196, 8, 150, 30}, 21, kMana);
    text(row, "MpNext", {378, 8, 160, 30}, 21, kMana);
    text(row, "Cool", {196, 44, 150, 30}, 21, colors::kTextDim);
    text(row, "CoolNext", {378, 44, 160, 30}, 21, colors::kTextDim);

    // The button's own caption is left empty because two labels, the caption and the price, are
    // stacked on it instead.
    auto& up = uib::button(row, "Upgrade", {548, 10, 114, 60}, "", colors::kButton, 22);
    up.onClick([&list] { list.Click(); });
    uib::labelNode(up.gameObject(), "Caption", {0, 4, 114, 28}, MenuTerms::menu_LvUp(), 22);
    uib::labelNode(up.gameObject(), "Price", {0, 30, 114, 26}, std::to_string(SkillRow::kUpgradePrice), 20, kCash);

    // Must stay the eighth child, index 7. It covers the full row, and its unlock button has the
    // same rectangle as the upgrade button below, so a locked row offers unlocking in the place
    // where upgrading will be.
    auto& lock = uib::node(row, "Lock", {0, 0, kRowW, kRowH});
    uib::image(lock, {0.02f, 0.02f, 0.04f, 0.86f}, true);
    uib::image(uib::node(lock, "Padlock", {100, 18, 44, 44}), eng::Color::white()).setSpritePath("UI/Lock");
    // Indexed by skill id without a check, so `kPrices` needs an entry for every id below
    // `SkillManager::kSkillCount`.
    uib::labelNode(lock, "Price", {160, 0, 260, kRowH},
                   std::to_string(SkillUnlock::kPrices[id]) + " " + MenuTerms::menu_Cash(), 26, kCash,
                   eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.9f}, 2);
    auto& open =
        uib::button(lock, "Unlock", {548, 10, 114, 60}, MenuTerms::menu_Unlock(), {0.78f, 0.52f, 0.16f, 1}, 22);
    open.onClick([&list] { list.Unlock(); });

    // Children 8 and 9, between the current and next values of mana and cool-down. Inserting them
    // earlier would shift the indexes `SkillRow` relies on.
    text(row, "Arrow", {348, 8, 28, 30}, 21, colors::kTextDim, eng::HAlign::Center).setText(">");
    text(row, "Arrow", {348, 44, 28, 30}, 21, colors::kTextDim, eng::HAlign::Center).setText(">");
}

// One pop-up serves all rows, so its price label is left blank here and handed to the component
// through `priceText`. The root is switched off last, once everything under it is in place. The
// caller keeps the root as the manager's `unlockPopup`.
SkillUnlock& buildUnlockPopup(eng::Scene& scene) {
    auto& root = rootLayer(scene, "SkillUnlock", kPopupOrder);
    auto& unlock = root.add<SkillUnlock>();
    auto& shade = uib::fill(root, "Shade");
    uib::image(shade, colors::kShade, true);
    const eng::RectF r{110, 440, 500, 380};
    auto& w = uib::panel(root, "Window", r);
    auto& head = uib::titleStrip(w, r.w, 68);
    uib::labelNode(head, "Text", {0, 0, r.w - 6, 68}, MenuTerms::menu_UnlockSkill(), 32, kGold);
    auto& well = uib::node(w, "Well", {30, 96, r.w - 60, 150});
    uib::image(well, kWell);
    uib::labelNode(well, "Caption", {0, 16, r.w - 60, 44}, MenuTerms::menu_Cash(), 24, colors::kTextDim);
    unlock.priceText = &uib::labelNode(well, "Price", {0, 60, r.w - 60, 70}, "", 48, kCash);
    auto& buy = uib::button(w, "Buy", {40, r.h - 104, 200, 76}, MenuTerms::menu_Buy());
    buy.onClick([&unlock] { unlock.Unlock(); });
    auto& close =
        uib::button(w, "Close", {r.w - 240, r.h - 104, 200, 76}, MenuTerms::menu_Close(), {0.36f, 0.38f, 0.46f, 1});
    close.onClick([&unlock] { unlock.Close(); });
    root.setActive(false);
    return unlock;
}

// Child order is what SkillButton reads: 0 icon, 1 cool-down shade, 2 seconds, 3 lock.
GameObject& buildBarButton(GameObject& bar, SkillManager& manager, int id, float x) {
    // Buttons are 64 wide and start every 68 units, which leaves gaps of 4. In the bar's width of
    // 480, id 6 starts at 2 + 6 * 68 = 410 and ends at 474; an eighth button would begin at 478
    // and stick out.
    auto& o = uib::node(bar, "SkillButton_" + std::to_string(id), {x, 2, 64, 64});
    uib::image(o, colors::kEdge, true);
    auto& b = o.add<SkillButton>();
    b.id = id;
    // The id is bound to the button and passed to the manager on each press, so the manager learns
    // which skill was tapped without looking at the button. `manager` is held by reference and has
    // to outlive the bar.
    o.add<eng::Button>().onClickInt([&manager](int i) { manager.Click(i); }, id);
    uib::image(uib::node(o, "Icon", {3, 3, 58, 58}), eng::Color::white()).setSpritePath(icon(id));
    // Fill amount 0 means that no cool-down is shown at first.
    uib::image(uib::node(o, "Cool", {3, 3, 58, 58}), {0, 0, 0, 0.65f}).setFillAmount(0.0f);
    uib::labelNode(o, "Seconds", {0, 0, 64, 64}, "", 28).setOutline({0, 0, 0, 1}, 2);
    auto& lock = uib::node(o, "Lock", {3, 3, 58, 58});
    uib::image(lock, {0, 0, 0, 0.6f});
    uib::image(uib::node(lock, "Padlock", {16, 14, 26, 30}), eng::Color::white()).setSpritePath("UI/Lock");
    return o;
}

// Four frames at 10 per second make an effect of 0.4 seconds that plays once. Id 2 uses
// "Effect/Skill_2_0" to "Effect/Skill_2_3", so a new skill needs all four pictures.
eng::AnimationState skillFrames(int id) {
    eng::AnimationState s;
    s.name = "Skill";
    for (int i = 0; i < 4; ++i) s.frames.push_back({"Effect/Skill_" + std::to_string(id) + "_" + std::to_string(i), 0});
    s.frameRate = 10.0f;
    s.loop = false;
    return s;
}

// Only describes the object: the lambda runs when the template is instantiated, after this
// function has returned, which is why it captures `id` and `size` by value.
eng::Template skillTemplate(int id) {
    // Skill 6 falls from above, so it is drawn and hits taller than the others.
    const eng::Vec2 size = id == 6 ? eng::Vec2{1.2f, 1.6f} : eng::Vec2{1.0f, 1.0f};
    return {"Skill_" + std::to_string(id), [id, size](GameObject& o) {
                auto& sprite = o.add<eng::Sprite>("Effect/Skill_" + std::to_string(id) + "_0");
                sprite.setSize(size);
                sprite.setSortingOrder(kSkillOrder);
                o.add<eng::Animator>().addState(skillFrames(id));
                o.add<eng::RigidBody>(eng::BodyType::Kinematic);
                // The hit box is 90% of the picture: 0.9 by 0.9 for most skills, 1.08 by 1.44 for
                // skill 6. As a trigger it reports overlaps without pushing the monsters.
                o.add<eng::BoxCollider>(eng::BoxCollider::Settings{.size = {size.x * 0.9f, size.y * 0.9f},
                                                                   .trigger = true,
                                                                   .category = kCategoryShot,
                                                                   .mask = kCategoryMonster});
                o.add<Skill>();
            }};
}

}  // namespace

void BuildSkillWindows(eng::Scene& scene) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* panels = menu ? menu->findChild("Panels") : nullptr;
    GameObject* panel = panels ? panels->findChild("Panel_Skill") : nullptr;
    GameObject* content = panel ? panel->findChild("Content") : nullptr;
    if (!VELLUM_WIRED(content, "Menu/Panels/Panel_Skill/Content, built by the UI scene's menu")) return;
    // Added before the pop-up and the bar, because the pop-up is stored in it and the bar buttons
    // capture it.
    auto& manager = panel->add<SkillManager>();
    SkillUnlock& unlock = buildUnlockPopup(scene);
    manager.unlockPopup = &unlock.gameObject();

    const eng::Vec2 area = content->get<eng::RectTransform>()->size();
    auto& view = uib::node(*content, "Scroll", {0, 0, area.x, area.y});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    // The gap after the last row is taken off again. Seven skills would give 7 * 86 - 6 = 596. The
    // scroll view works with this height, so it has to follow any change in the row layout.
    const float listH = SkillManager::kSkillCount * (kRowH + kRowGap) - kRowGap;
    auto& list = uib::node(view, "List", {0, 0, kRowW, listH});
    sv.setContent(list.get<eng::RectTransform>());
    for (int id = 0; id < SkillManager::kSkillCount; ++id) buildRow(list, id, float(id) * (kRowH + kRowGap));

    // Along the bottom of the stage right of the potion quick-slots, below the ground line, so it
    // never hides a monster.
    auto& barRoot = rootLayer(scene, "SkillBar", kSkillBarOrder);
    auto& bar = uib::node(barRoot, "Bar", {234, 568, 480, 68});
    for (int id = 0; id < SkillManager::kSkillCount; ++id)
        manager.skillButton[std::size_t(id)] = &buildBarButton(bar, manager, id, 2.0f + float(id) * 68.0f);
}

// The manager lives in another scene, so the search goes through the app and not through `scene`.
// The "Skills" root is spawned before the check and exists even if no manager is found.
void BuildSkillStage(eng::Scene& scene) {
    auto& root = scene.spawn("Skills");
    SkillManager* manager = scene.app().find<SkillManager>();
    if (!VELLUM_WIRED(manager, "the skill list of the UI scene, built by BuildSkillWindows")) return;
    // A handle and not a raw pointer, since this root goes away with the stage while the manager
    // stays. A rebuilt stage overwrites the handle and every template slot.
    manager->stage = root.handle();
    for (int id = 0; id < SkillManager::kSkillCount; ++id) manager->skills[std::size_t(id)] = skillTemplate(id);
}
