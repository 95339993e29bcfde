/*
 * Builds the machine screen inside an existing menu panel, plus three layers of its own: the
 * recipe panel and two upgrade dialogs. BuildMachineWindows finds the menu's content node, creates
 * the Machine with its scrolling list, then builds the recipe panel and hands its canvas to
 * Machine. Rows and material lines are templates, whose lambdas run later, when one is
 * instantiated. Most button taps go straight to a method of a component captured by reference.
 * Several views find their parts by child position, so the order in which nodes are added here is
 * part of the contract.
 */
#include "game/scenes/machine_window.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "game/crafting/machine.h"
#include "game/crafting/machine_list.h"
#include "game/crafting/machine_quantity_upgrade.h"
#include "game/crafting/machine_recipe.h"
#include "game/crafting/machine_recipe_list.h"
#include "game/crafting/machine_time_upgrade.h"
#include "game/crafting/machine_timer.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/data/wiring.h"
#include "game/items/slot.h"
#include "game/ui/keypad.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

// Above the menu's windows, level with the item panel, below the messages.
constexpr int kRecipeOrder = 20;
constexpr int kUpgradeOrder = 22;  // over the recipe panel that opens it
// A row fills this width exactly. Two rows and the gap take 168 + 8 + 168 = 344 of the 356 units
// of height, so further rows are reached by scrolling.
constexpr float kContentWidth = 672.0f;
constexpr float kContentHeight = 356.0f;
constexpr float kRowHeight = 168.0f;
constexpr float kGap = 8.0f;
constexpr RectF kRecipeRect{8, 700, 704, 452};

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kRowFill;
using uib::colors::kWell;
constexpr eng::Color kCover{0.06f, 0.07f, 0.10f, 0.96f};
using uib::colors::kBlue;

// Walks Menu, Panels, the named panel and Content in turn. A missing step makes every later
// pointer null, so the caller gets null and has to test for it.
GameObject* panelContent(eng::Scene& scene, const char* panel) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* panels = menu ? menu->findChild("Panels") : nullptr;
    GameObject* p = panels ? panels->findChild(panel) : nullptr;
    return p ? p->findChild("Content") : nullptr;
}

eng::Label& textLine(GameObject& parent, std::string name, RectF r, float size, eng::Color c,
                     eng::HAlign h = eng::HAlign::Left) {
    auto& l = uib::labelNode(parent, std::move(name), r, "", size, c, h);
    l.setRichText(true);
    return l;
}

// A slot view that only shows: taps on it go through to the row or panel beneath.
GameObject& displaySlot(GameObject& parent, float size, eng::Vec2 pos) {
    auto& slot = eng::App::current()->instantiate(SlotTemplate(size), parent);
    slot.get<eng::RectTransform>()->place({0, 0}, pos, {size, size});
    if (auto* b = slot.get<eng::Button>()) b->setInteractable(false);
    if (auto* img = slot.get<eng::Image>()) img->setReceivesTaps(false);
    return slot;
}

// A price button: the cash picture and the amount.
eng::Button& cashButton(GameObject& parent, std::string name, RectF r, int price) {
    auto& b = uib::button(parent, std::move(name), r, "", kBlue, 24);
    // Centres the 28-unit picture vertically: a button 44 high puts it at y = 8, one 72 high at y
    // = 22.
    auto& icon = uib::node(b.gameObject(), "Cash", {10, (r.h - 28) / 2, 28, 28});
    uib::image(icon, eng::Color::white()).setSpritePath("UI/Cash");
    uib::labelNode(b.gameObject(), "Price", {40, 0, r.w - 48, r.h}, std::to_string(price), 24);
    return b;
}

// A progress bar with its two labels at children 2 and 3, after the slider's own fill and handle.
GameObject& progressBar(GameObject& parent, std::string name, RectF r, eng::HAlign countAlign) {
    auto& s = uib::slider(parent, std::move(name), r);
    s.setInteractable(false);
    GameObject& o = s.gameObject();
    // A bar the player cannot drag shows no knob.
    if (GameObject* knob = o.child(1))
        if (auto* image = knob->get<eng::Image>()) image->setColor({1, 1, 1, 0});
    // These two must be the first nodes added after the slider is built, or the child numbers
    // shift. Count sits 30 units above the bar, Time lies over it.
    uib::labelNode(o, "Count", {6, -30, r.w - 12, 28}, "", 20, colors::kTextDim, countAlign).setRichText(true);
    uib::labelNode(o, "Time", {0, 0, r.w, r.h}, "", 18, colors::kText).setOutline({0, 0, 0, 0.9f}, 2);
    return o;
}

// One machine row; the children's order is what MachineList reads.
eng::Template rowTemplate() {
    return {
        "MachineList", [](GameObject& row) {
            row.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kContentWidth, kRowHeight});
            uib::image(row, kRowFill, true);
            auto& view = row.add<MachineList>();
            row.add<eng::Button>().onClick([&view] { view.Click(); });
            // Added disabled, so a new row's timer stays off until something enables it.
            row.add<MachineTimer>().setEnabled(false);

            displaySlot(row, 104, {14, 14});                              // 0
            textLine(row, "Name", {132, 8, 380, 36}, 26, kGold);          // 1
            auto& option = uib::node(row, "Option", {132, 44, 380, 72});  // 2
            uib::label(option, "", 18, colors::kTextDim, eng::HAlign::Left, eng::VAlign::Top).setRichText(true);

            // The row tints this face white while auto-repeat runs and dark grey while it does not;
            // the caption (child 1, "Text") reads ON or OFF.
            auto& autoButton = uib::button(row, "Auto", {530, 10, 128, 44}, "OFF", eng::Color::white(), 24);  // 3
            if (auto* face = autoButton.gameObject().get<eng::Image>()) face->setSpritePath("UI/ButtonGreen");
            autoButton.onClick([&view] { view.Auto(); });
            // Same rectangle as the Auto button, so while shown it hides that button and offers
            // the purchase in its place.
            auto& autoCover = uib::node(row, "AutoCover", {530, 10, 128, 44});  // 4
            uib::image(autoCover, kCover, true);
            cashButton(autoCover, "Buy", {0, 0, 128, 44}, MachineList::autoPrice).onClick([&view] {
                view.UnlockAuto();
            });

            progressBar(row, "Progress", {132, 128, 380, 28}, eng::HAlign::Left);  // 5

            displaySlot(row, 88, {550, 68});  // 6

            // Covers the whole row and carries its own slot, name and bar at the positions of the
            // real ones, so a locked row keeps the layout of an open one. As the last child it
            // comes after everything it covers.
            auto& lock = uib::node(row, "Lock", {0, 0, kContentWidth, kRowHeight});  // 7
            uib::image(lock, kCover, true);
            displaySlot(lock, 104, {14, 14});
            textLine(lock, "Name", {132, 8, 380, 36}, 26, colors::kTextDim);
            auto& padlock = uib::node(lock, "Padlock", {132, 56, 40, 40});
            uib::image(padlock, eng::Color::white()).setSpritePath("UI/Lock");
            progressBar(lock, "Unlock", {132, 128, 380, 28}, eng::HAlign::Right);
            cashButton(lock, "Buy", {530, 96, 128, 56}, MachineList::unlockPrice).onClick([&view] { view.Unlock(); });
        }};
}

// One material line of the recipe panel: 0 slot, 1 name, 2 owned / needed.
eng::Template materialTemplate(float width) {
    // The width is captured by value because the lambda runs after this function has returned.
    // With the 640 passed by the recipe panel, the name spans 70 to 510 and the count 510 to 632,
    // leaving 8 units at the right edge.
    return {
        "MachineRecipeList", [width](GameObject& line) {
            line.add<eng::RectTransform>().place({0, 0}, {0, 0}, {width, 64});
            uib::image(line, {0.86f, 0.86f, 0.84f, 1});
            displaySlot(line, 56, {4, 4});
            uib::labelNode(line, "Name", {70, 0, width - 200, 64}, "", 22, {0.15f, 0.15f, 0.18f, 1}, eng::HAlign::Left);
            uib::labelNode(line, "Count", {width - 130, 0, 122, 64}, "", 22, {0.27f, 0.27f, 0.27f, 1},
                           eng::HAlign::Right);
            line.add<MachineRecipeList>();
        }};
}

// The returned Machine still lacks its canvas and recipe fields; BuildMachineWindows and
// buildRecipePanel set them afterwards.
Machine& buildScreen(GameObject& content) {
    auto& window = uib::node(content, "Machine", {0, 0, kContentWidth, kContentHeight});
    auto& view = uib::node(window, "Scroll", {0, 0, kContentWidth, kContentHeight});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    // Starts with no height; the fit-height setting below lets the grid grow it with its rows,
    // which gives the scroll view something to scroll.
    auto& list = uib::node(view, "List", {0, 0, kContentWidth, 0});
    auto& layout = list.add<eng::GridLayout>();
    layout.setCellSize({kContentWidth, kRowHeight});
    layout.setSpacing({0, kGap});
    layout.setColumns(1);
    layout.setPadding({0, kGap});
    layout.setFitHeight(true);
    sv.setContent(list.get<eng::RectTransform>());

    auto& machine = window.add<Machine>();
    machine.content = &list;
    machine.machineList = rowTemplate();
    return machine;
}

// Lays two buttons on each side of the number field with gaps of 4. For the width of 420 used
// here: Min 0 to 64, Minus 68 to 132, the field 136 to 284, Plus 288 to 352, Max 356 to 420. The
// 136 and 272 follow from the button width w, so change them together.
void buildKeypad(GameObject& parent, MachineRecipe& panel, RectF r) {
    auto& pad = uib::node(parent, "Keypad", r);
    auto& field = uib::node(pad, "Input", {136, 0, r.w - 272, r.h});
    uib::image(field, kWell, true);
    auto& input = field.add<eng::InputField>();
    input.setContentType(eng::ContentType::IntegerNumber);
    input.setCharacterLimit(4);
    input.setTextLabel(&uib::labelNode(field, "Text", {0, 0, r.w - 272, r.h}, "1", 28));
    auto& keypad = pad.add<Keypad>();
    const float w = 64;
    uib::button(pad, "Min", {0, 0, w, r.h}, "<<", kGrey, 24).onClick([&keypad] { keypad.Min(); });
    uib::button(pad, "Minus", {w + 4, 0, w, r.h}, "-", kGrey, 30).onClick([&keypad] { keypad.Minus(); });
    uib::button(pad, "Plus", {r.w - 2 * w - 4, 0, w, r.h}, "+", kGrey, 30).onClick([&keypad] { keypad.Plus(); });
    uib::button(pad, "Max", {r.w - w, 0, w, r.h}, ">>", kGrey, 24).onClick([&keypad] { keypad.Max(); });
    panel.keypad = &keypad;
}

// A small modal dialog selling one level: what a level gives and the price button. Built hidden; it
// reads the open recipe each time it is shown.
template <class Dialog>
Dialog& buildUpgradeDialog(eng::Scene& scene, const char* name) {
    auto& root = scene.spawn(name);
    root.add<eng::RectTransform>().stretch();
    root.add<eng::Canvas>().setSortOrder(kUpgradeOrder);
    // Switched off at the object, unlike the recipe panel, which hides through its canvas alone.
    root.setActive(false);
    uib::image(uib::fill(root, "Veil"), {0, 0, 0, 0.55f}, true);
    const RectF r{110, 760, 500, 300};
    auto& window = uib::panel(root, "Window", r);
    auto& plus = textLine(window, "Plus", {20, 30, r.w - 40, 60}, 30, kGold, eng::HAlign::Center);
    // The 0 is a starting caption; the dialog gets the label in priceText and can replace it.
    auto& price = cashButton(window, "Buy", {r.w / 2 - 110, 120, 220, 72}, 0);
    auto& close = uib::button(window, "Close", {r.w / 2 - 90, 212, 180, 64}, MenuTerms::menu_Close(), kGrey, 26);
    auto& dialog = root.add<Dialog>();
    dialog.plusText = &plus;
    dialog.priceText = price.gameObject().findChild("Price")->template get<eng::Label>();
    price.onClick([&dialog] { dialog.Upgrade(); });
    close.onClick([&dialog] { dialog.Close(); });
    return dialog;
}

void buildRecipePanel(eng::Scene& scene, Machine& machine) {
    auto& root = scene.spawn("MachineRecipe");
    root.add<eng::RectTransform>().stretch();
    auto& canvas = root.add<eng::Canvas>();
    canvas.setSortOrder(kRecipeOrder);
    auto& panel = root.add<MachineRecipe>();
    // Machine holds the canvas rather than the MachineRecipe, and enabling that canvas is what
    // shows the panel; the close button disables the same one.
    machine.recipe = &canvas;

    auto& window = uib::panel(root, "Window", kRecipeRect);
    const float w = kRecipeRect.w;
    auto& main = uib::node(window, "RecipeMain", {3, 3, w - 6, 150});
    uib::image(main, uib::colors::kTitleStrip);
    displaySlot(main, 120, {12, 15});                                                                 // 0
    textLine(main, "Name", {140, 10, 420, 40}, 30, kGold);                                            // 1
    textLine(main, "Held", {140, 52, 300, 30}, 22, colors::kTextDim);                                 // 2
    panel.machineTimeText = &textLine(main, "Time", {140, 84, 270, 28}, 22, colors::kText);           // 3
    panel.machineQuantityText = &textLine(main, "Quantity", {140, 114, 270, 28}, 22, colors::kText);  // 4
    // No field is set for the two level labels; they are reached as children 5 and 6, so a node
    // inserted before them would shift both.
    auto& timeLv = uib::node(main, "TimeLevel", {410, 84, 214, 28});                                  // 5
    uib::label(timeLv, "", 20, kGold, eng::HAlign::Right);
    auto& capLv = uib::node(main, "QuantityLevel", {410, 114, 214, 28});  // 6
    uib::label(capLv, "", 20, kGold, eng::HAlign::Right);
    panel.recipeMain = &main;

    auto& close = uib::button(window, "Close", {w - 64, 8, 54, 54}, "", kGrey);
    uib::image(uib::node(close.gameObject(), "Icon", {8, 8, 38, 38}), eng::Color::white()).setSpritePath("UI/Close");
    // Closing touches only the canvas: the object stays active and the panel's state is left as it
    // is.
    close.onClick([&canvas] { canvas.setEnabled(false); });

    // The upgrade buttons sit on the window, not in recipeMain, whose children the panel reads by position.
    auto& timeUpgrade = buildUpgradeDialog<MachineTimeUpgrade>(scene, "MachineTimeUpgrade");
    // Placed in window coordinates: recipeMain starts at 3, so y = 86 here is about level with the
    // label at 84 inside it.
    uib::button(window, "TimeUpgrade", {w - 78, 86, 68, 28}, "UP", kBlue, 18).onClick([&timeUpgrade] {
        timeUpgrade.Open();
    });
    auto& capUpgrade = buildUpgradeDialog<MachineQuantityUpgrade>(scene, "MachineQuantityUpgrade");
    uib::button(window, "QuantityUpgrade", {w - 78, 116, 68, 28}, "UP", kBlue, 18).onClick([&capUpgrade] {
        capUpgrade.Open();
    });

    const float listW = w - 48;
    auto& lines = uib::node(window, "Materials", {24, 164, listW, 188});
    uib::image(lines, kWell, true);
    auto& sv = lines.add<eng::ScrollView>();
    auto& list = uib::node(lines, "List", {0, 0, listW, 0});
    auto& layout = list.add<eng::GridLayout>();
    // The cell is 16 narrower than the list to leave the 8-unit padding on both sides: 8 + 640 + 8
    // = 656.
    layout.setCellSize({listW - 16, 64});
    layout.setSpacing({0, 6});
    layout.setColumns(1);
    layout.setPadding({8, 6});
    layout.setFitHeight(true);
    sv.setContent(list.get<eng::RectTransform>());
    panel.content = &list;
    panel.recipeList = materialTemplate(listW - 16);

    buildKeypad(window, panel, {24, 370, 420, 64});
    uib::button(window, "Make", {w - 24 - 220, 366, 220, 72}, "Make").onClick([&panel] { panel.Make(); });
    canvas.setEnabled(false);
}

}  // namespace

void BuildMachineWindows(eng::Scene& scene, SM& sm) {
    GameObject* content = panelContent(scene, "Panel_Machine");
    // Without the menu panel the function stops before anything is spawned, and sm.machine keeps
    // its former value.
    if (!VELLUM_WIRED(content, "Menu/Panels/Panel_Machine/Content, built by the UI scene's menu")) return;
    Machine& machine = buildScreen(*content);
    // This canvas belongs to the object that holds the content, not to the screen built here; the
    // field is null if that object has none.
    if (GameObject* p = content->parent()) machine.canvas = p->get<eng::Canvas>();
    buildRecipePanel(scene, machine);
    // Registered last, so the locator receives a screen whose recipe panel is already attached.
    sm.machine = &machine;
}
