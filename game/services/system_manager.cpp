/*
 * Runs the start-up chain of the title scene. Awake switches off every step's object and the start
 * button, start() activates step 0, and from then on update() polls the flags that the step
 * components raise. The running step's flag moves the chain on through activate(), which sets the
 * progress text, the record and the next object, or shows the start button after the last step.
 * StartButton() then leaves for the game scenes.
 */
#include "game/services/system_manager.h"

#include <locale>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_store.h"
#include "engine/tabledb/table_database.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/data/debug_log.h"
#include "game/data/localized_terms.h"
#include "game/services/app_version.h"
#include "game/services/development_editor.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_banned_check.h"
#include "game/services/firebase_init.h"
#include "game/services/firebase_version_check.h"
#include "game/services/legal.h"
#include "game/services/network_check.h"
#include "game/services/startup_record.h"

// Steps count from 0 but the terms from 1: step 0 gives "Process/process_1", and the start button
// state, step 6, gives "Process/process_7".
std::string SystemManager::ProcessTerm(int step) { return "Process/process_" + std::to_string(step + 1); }

void SystemManager::awake() {
    // The frame rate (60 a second) and the screen that never dims are the windowed loop's: it runs
    // at 60 frames a second and keeps the screen saver off while the game runs.
    // Every number and date text of the main thread is written and read without the user's locale.
    std::locale::global(std::locale::classic());

    // A missing source or a failed refresh only logs a warning, and the start goes on.
    if (sheet_LiveUpdate) {
        if (InDevelopmentEditor(app())) DebugLog::Log("SystemManager : Sheets LiveUpdate ON");
        eng::tabledb::TableDatabase* tables = eng::tabledb::TableDatabase::current();
        if (!tables || sheetSource.empty())
            eng::log::warn("tables", "live tables asked for without a source: the shipped tables stay");
        else if (!tables->refreshFrom(sheetSource))
            eng::log::warn("tables", "the live tables could not be read, the shipped ones stay: {}",
                           tables->refreshError());
    }

    // Only activate() switches these objects back on, one at a time. A step that is not wired has
    // no flag either, so once reached it is never passed.
    for (int i = 0; i < kSteps; ++i) {
        if (eng::GameObject* o = objectOf(i)) o->setActive(false);
        else
            eng::log::error("title", "SystemManager: step {} ({}) is not wired; the chain stops there", i + 1,
                            StartUpStepName(i));
    }
    if (startButton) startButton->setActive(false);
    if (accountConnectButton) accountConnectButton->setActive(false);
    if (version) version->setText(ApplicationVersion());
}

void SystemManager::start() {
    StartUpRecord& record = app().service<StartUpRecord>();
    record.ran = true;
    // Must be set before activate(), which subtracts it when the start button shows.
    record.firstFrame = time().frameCount;
    step_ = 0;
    activate(0);
}

// Returns a pointer into the step's component, so update() can both read the flag and lower it.
// Null means the step is not wired or out of range.
bool* SystemManager::flagOf(int step) {
    switch (step) {
        case 0: return networkCheck ? &networkCheck->sw_networkCheck : nullptr;
        case 1: return legal ? &legal->sw_legal : nullptr;
        case 2: return firebase_Init ? &firebase_Init->sw_firebaseInit : nullptr;
        case 3: return firebase_Auth ? &firebase_Auth->sw_firebaseAuth : nullptr;
        case 4: return firebase_BannedCheck ? &firebase_BannedCheck->sw_firebase_BannedCheck : nullptr;
        case 5: return firebase_VersionCheck ? &firebase_VersionCheck->sw_firebase_VersionCheck : nullptr;
        default: return nullptr;
    }
}

// The step numbers must match those in flagOf() and the order of names in StartUpStepName(), or
// the chain would wait on one component while another is active.
eng::GameObject* SystemManager::objectOf(int step) {
    switch (step) {
        case 0: return networkCheck ? &networkCheck->gameObject() : nullptr;
        case 1: return legal ? &legal->gameObject() : nullptr;
        case 2: return firebase_Init ? &firebase_Init->gameObject() : nullptr;
        case 3: return firebase_Auth ? &firebase_Auth->gameObject() : nullptr;
        case 4: return firebase_BannedCheck ? &firebase_BannedCheck->gameObject() : nullptr;
        case 5: return firebase_VersionCheck ? &firebase_VersionCheck->gameObject() : nullptr;
        default: return nullptr;
    }
}

// Takes 0 to kSteps, where kSteps stands for the finished chain. The object of the step before is
// left active, which the network watchdog needs to go on running.
void SystemManager::activate(int step) {
    if (processText) processText->setText(TranslateTerm(ProcessTerm(step)));
    StartUpRecord& record = app().service<StartUpRecord>();
    record.step = step;
    if (step < kSteps) {
        if (eng::GameObject* o = objectOf(step)) o->setActive(true);
        return;
    }
    // A chain that finished in its first frame would give 1, not 0; from frame 10 to frame 14 it
    // gives 5.
    record.readyFrames = time().frameCount - record.firstFrame + 1;  // both ends counted
    if (startButton) startButton->setActive(true);
}

void SystemManager::update() {
    if (accountConnectButton) {
        const eng::KeyValueStore* store = app().findService<eng::KeyValueStore>();
        const bool guest = store && store->getInt("guest", 0) == 1;
        // Compared first, so the object is switched only when the guest setting has changed.
        if (accountConnectButton->activeSelf() != guest) accountConnectButton->setActive(guest);
    }
    // Under the ban and update screens the progress line says why the start stopped, not what it
    // was checking.
    if (processText && step_ == 4 && firebase_BannedCheck && firebase_BannedCheck->shown())
        processText->setText(TranslateTerm("Banned/banned_Text"));
    // Set again in each frame while the screen is up, replacing the text that activate() wrote for
    // the step.
    if (processText && step_ == 5 && firebase_VersionCheck && firebase_VersionCheck->shown())
        processText->setText(TranslateTerm("Version/version_Text"));
    // A flag is lowered even when its step is not the running one, so a flag raised out of turn is
    // dropped, not kept for later. Because `step_` grows inside the loop, a following step whose
    // flag is already up passes in the same frame.
    for (int i = 0; i < kSteps; ++i) {
        bool* flag = flagOf(i);
        if (!flag || !*flag) continue;
        *flag = false;
        // Steps run strictly in order, each once: only the running step's flag moves the chain.
        if (i == step_) activate(++step_);
    }
}

void SystemManager::StartButton() {
    // Disabled first, so a second press cannot load the scenes again.
    if (auto* button = startButton ? startButton->get<eng::Button>() : nullptr) button->setEnabled(false);
    eng::App& game = app();  // this component goes away with its scene in the next line
    game.service<StartUpRecord>().started = true;
    // Replaces the title scene; "Map" is then added beside "UI". The order matters, as a replacing
    // load after the additive one would drop the map.
    game.scenes().load("UI");
    game.scenes().load("Map", eng::LoadMode::Additive);
}
