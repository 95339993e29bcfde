/*
 * Names a start-up step for display; the bound includes kSteps, whose entry is the start button,
 * and other values get a fallback text.
 */
#include "game/services/startup_record.h"

const char* StartUpStepName(int step) {
    static constexpr const char* kNames[] = {"network check", "consent",       "online services", "sign-in",
                                             "ban check",     "version check", "start button"};
    return step >= 0 && step <= StartUpRecord::kSteps ? kNames[step] : "unknown step";
}
