/*
 * Builds the screen in a headless app, steps it once, then finds its text and its button by node
 * name and reads or clicks them. The quit request is checked on both sides of the click, so the
 * click itself must be what raises it.
 */
#include "game/scenes/already_running_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/data/localized_terms.h"

namespace {

// Searches depth first, a parent before its children, so the first match in that order wins. A
// name that is nowhere gives null, which callers test before they ask for a component.
eng::GameObject* find(eng::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (eng::GameObject* o = find(*root.child(i), name)) return o;
    return nullptr;
}

// The second copy's screen says why it will not play and offers only Quit; it needs no store, so
// nothing of the running copy's folder is opened.
TEST(AlreadyRunningScreen, SaysWhyAndQuitEndsTheProgram) {
    eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f}));
    ShowAlreadyRunning(app);
    app.step();
    EXPECT_EQ(app.findService<eng::KeyValueStore>(), nullptr);
    eng::Scene* scene = app.scenes().find(kAlreadyRunningSceneName);
    ASSERT_NE(scene, nullptr);
    eng::GameObject* root = scene->findRoot("AlreadyRunning");
    ASSERT_NE(root, nullptr);
    eng::GameObject* text = find(*root, "Text");
    ASSERT_TRUE(text && text->get<eng::Label>());
    const std::string shown = text->get<eng::Label>()->text();
    EXPECT_EQ(shown, TranslateTerm("Services/services_AlreadyRunning"));
    // The comparison above would also hold if the lookup handed back its own key.
    EXPECT_NE(shown, "Services/services_AlreadyRunning") << "the term is missing";

    eng::GameObject* quit = find(*root, "Quit");
    ASSERT_TRUE(quit && quit->get<eng::Button>());
    EXPECT_FALSE(app.quitRequested());
    quit->get<eng::Button>()->click();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
