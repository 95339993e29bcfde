// The inventory window rebinds and redraws every one of its views each frame while it is shown, so
// a frame with a full 35-slot bag must stay a small part of the frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/inventory.h"
#include "game/items/item.h"
#include "game/scenes/ui_scene.h"

namespace {

void BM_FullInventoryRedraw(benchmark::State& state) {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f})};
    app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
    app.service<eng::Localization>().setLanguage("en");
    app.scenes().registerBuilder("UI", [](eng::Scene& s) { BuildUiScene(s); });
    app.scenes().load("UI");
    app.step();
    Database::Instance()->slot = 20;
    Item* item = Item::Instance();
    item->itemInfo.clear();
    for (int i = 0; i < 35; ++i) item->itemInfo.push_back(std::make_shared<ItemInfo>(3000000 + i % 8, 1 + i));
    Inventory* inventory = SM::Instance()->inventory;
    inventory->Refresh();  // grows the grid to 35 outside the measurement
    int i = 0;
    for (auto _ : state) {
        item->itemInfo[std::size_t(i++ % 35)]->quantity += 1;  // numbers really change
        inventory->Text();
        inventory->Refresh();
    }
    state.SetItemsProcessed(state.iterations() * 35);
}
BENCHMARK(BM_FullInventoryRedraw);

}  // namespace
