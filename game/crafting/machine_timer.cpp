#include "game/crafting/machine_timer.h"

#include "game/crafting/machine.h"
#include "game/data/database.h"

void MachineTimer::awake() { data_ = HandleOf(Database::Instance()); }

void MachineTimer::onEnable() { startRoutine(ProductionTick()); }

eng::Routine MachineTimer::ProductionTick() {
    for (;;) {
        co_await eng::waitSeconds(1.0f);  // no tick at the moment of enabling
        Database* data = data_.get();
        auto record = data ? Machine::FindListInfo(*data, db.id) : nullptr;
        if (!record) {
            // Collected and removed under us: there is nothing left to count.
            setEnabled(false);
            co_return;
        }
        if (record->time >= 1) record->time -= 1;
        if (record->time < 0) record->time = 0;
        if (record->time != 0) continue;

        record->quantity += unitsPerRun;
        if (record->count != 0) {
            // The next queued run starts in this same tick, at the cycle of the current level, so an
            // upgrade bought during a queue shortens the runs still to come.
            record->count -= 1;
            auto info = Machine::FindInfo(*data, db.id);
            record->time = Machine::CycleSeconds(db, info ? info->time : 0);
            data->Save();
            continue;
        }
        data->Save();
        setEnabled(false);
        co_return;
    }
}
