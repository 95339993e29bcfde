#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/item_panel.h"
#include "game/scenes/ui_scene.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace itemwin_test {

// The real interface scene in English, with an empty inventory and fresh base stats.
class ItemPanelScene : public uishell_test::ShellScene {
protected:
    Database* db = nullptr;
    Item* item = nullptr;
    SM* sm = nullptr;
    ItemPanel* panel = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
        build = [](eng::Scene& s) { BuildUiScene(s); };
        beforeLoad();
        load();
        frames(1);
        db = Database::Instance();
        item = Item::Instance();
        sm = SM::Instance();
        ASSERT_TRUE(db && item && sm && sm->itemPanel && sm->itemUse && sm->itemDelete);
        panel = sm->itemPanel;
        item->itemInfo.clear();
    }

    virtual void beforeLoad() {}

    std::shared_ptr<ItemInfo> own(int id, int quantity) {
        item->ItemPlus(id, quantity);
        for (auto& e : item->itemInfo)
            if (e->id == id) return e;
        return nullptr;
    }
    // What a slot tap does: the panel takes the very record and the slot's kind.
    void openPanel(std::shared_ptr<ItemInfo> stack, int slotNum) {
        panel->itemInfo = std::move(stack);
        panel->slotNum = slotNum;
        panel->Open();
        frames(1);
    }
    int owned(int id) const {
        const ItemInfo* e = item->Find(id);
        return e ? e->quantity : -1;
    }
    // The short notice's text, or empty when it is not showing.
    std::string shortNotice() {
        eng::GameObject* root = app.scenes().find("UI")->findRoot("Message");
        eng::GameObject& notice = *root->child(1);
        if (!notice.activeSelf()) return {};
        return notice.child(0)->get<eng::Label>()->text();
    }
    std::string storedRecord() { return store->getString(Database::kDataKey, ""); }
    // Whether `fn` wrote the record: a change made only in memory beforehand reaches the store
    // exactly when something saves.
    template <class F>
    bool saves(F fn) {
        ++db->stageMax;
        const std::string before = storedRecord();
        fn();
        return storedRecord() != before;
    }
    // The modal pop-up's text, or empty when it is not showing.
    std::string popupText() {
        eng::GameObject& popup = *app.scenes().find("UI")->findRoot("Message")->child(0);
        if (!popup.activeSelf()) return {};
        auto* l = popup.getInChildren<eng::Label>();
        return l ? l->text() : std::string();
    }
    static std::string message(const char* key) { return TranslateTerm(TermKeys::message(key)); }
};

}  // namespace itemwin_test
