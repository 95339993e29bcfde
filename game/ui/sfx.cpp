/*
 * Turns play requests into one-shots on the shared effects channel. Immediate sounds go straight
 * to playNow, while jittered, capped and delayed ones run as routines that wait first and then
 * call it. Capped sounds also hold a place in one of two counters until their clip has had time to
 * finish. Beside them, a polling loop started on each enable copies the stored volume to the
 * channel, so the play methods never deal with volume. Play finds a method by its name in a table.
 */
#include "game/ui/sfx.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/store/key_value_store.h"
#include "game/ui/volume_slider.h"

namespace {

// Holds one place of a capped sound for as long as the routine lives. A routine that is cancelled
// (its component disabled or destroyed) is destroyed with its locals, so the place comes back
// instead of leaking and silencing that sound for the rest of the run.
struct CapSlot {
    int* counter;
    explicit CapSlot(int* c) : counter(c) { ++*counter; }
    ~CapSlot() {
        // The test keeps the count from going below zero if the counter was reset while the slot
        // was held.
        if (*counter > 0) --*counter;
    }
    // A copy would skip the counting constructor yet still run the destructor, giving one place
    // back twice.
    CapSlot(const CapSlot&) = delete;
    CapSlot& operator=(const CapSlot&) = delete;
};

}  // namespace

void SFX::onEnable() { startRoutine(ApplyVolume()); }

eng::Routine SFX::ApplyVolume() {
    for (;;) {
        const eng::KeyValueStore* store = app().findService<eng::KeyValueStore>();
        const float stored = store ? store->getFloat(kVolumeKey, 1.0f) : 1.0f;
        app().service<eng::AudioService>().effects().setVolume(SanitizeVolume(stored));
        co_await eng::waitRealSeconds(kVolumeSeconds);
    }
}

void SFX::playNow(const std::string& clip) {
    if (clip.empty()) return;
    auto& audio = app().service<eng::AudioService>();
    if (auto c = audio.clip(clip)) audio.effects().playOneShot(c);
}

void SFX::PlayJitteredStart(const std::string& clip) { startRoutine(PlayJittered(clip)); }

// The clip name is taken by value because the routine outlives the call: after the wait, a
// reference could point at a string that is gone.
eng::Routine SFX::PlayJittered(std::string clip) {
    co_await eng::waitSeconds(random().rangeFloat(kJitterMin, kJitterMax));
    playNow(clip);
}

eng::Routine SFX::PlayCapped(std::string clip, int* counter) {
    // The counter's address picks the limit: &itemPlaying gives 5, any other pointer the death
    // limit of 4. With itemPlaying at 5, a sixth request ends on the next line.
    const int limit = counter == &itemPlaying ? itemPlayingMax : monsterDiePlayingMax;
    if (*counter >= limit) co_return;  // dropped, not queued
    // Taken before the wait, so sounds still in their jitter count against the limit too.
    CapSlot slot(counter);
    co_await eng::waitSeconds(random().rangeFloat(kJitterMin, kJitterMax));
    playNow(clip);
    const auto c = clip.empty() ? nullptr : app().service<eng::AudioService>().clip(clip);
    // Keeps the place while the clip plays: a 0.02 s jitter and a 0.4 s clip hold it for about
    // 0.42 s. An empty or missing clip adds no time.
    co_await eng::waitSeconds(c ? c->length() : 0.0f);
}

eng::Routine SFX::PlayDelayed(std::string clip, float realSeconds) {
    co_await eng::waitRealSeconds(realSeconds);
    playNow(clip);
}

void SFX::Play_Use() { playNow(use); }
void SFX::Play_Potion() { playNow(potion); }
void SFX::Play_Lv() { playNow(lv); }
void SFX::Play_Ok() { playNow(ok); }
void SFX::Play_Attack() { playNow(attack); }
void SFX::Play_Swing() { playNow(swing); }
void SFX::Play_Craft() { playNow(craft); }
void SFX::Play_Machine() { playNow(machine); }
void SFX::Play_Skill_0() { playNow(skill[0]); }
void SFX::Play_Skill_1() { playNow(skill[1]); }
void SFX::Play_Skill_2() { playNow(skill[2]); }
void SFX::Play_Skill_3() { playNow(skill[3]); }
void SFX::Play_Skill_4() { playNow(skill[4]); }
void SFX::Play_Skill_5() { playNow(skill[5]); }
void SFX::Play_Skill_6() { playNow(skill[6]); }
void SFX::Play_SkillDamage_0() { PlayJitteredStart(skill_Damage[0]); }
void SFX::Play_SkillDamage_1() { PlayJitteredStart(skill_Damage[1]); }
void SFX::Play_SkillDamage_2() { PlayJitteredStart(skill_Damage[2]); }
void SFX::Play_SkillDamage_3() { PlayJitteredStart(skill_Damage[3]); }
void SFX::Play_SkillDamage_4() { PlayJitteredStart(skill_Damage[4]); }
void SFX::Play_SkillDamage_5() { PlayJitteredStart(skill_Damage[5]); }
void SFX::Play_SkillDamage_6() { PlayJitteredStart(skill_Damage[6]); }
void SFX::Play_Item() { startRoutine(PlayCapped(item, &itemPlaying)); }
void SFX::Play_Monster_Die() { startRoutine(PlayCapped(monster_Die, &monsterDiePlaying)); }

// Both parts are timed from the call in real time, so the result sound keeps its beat even while a
// pause holds game time.
void SFX::Play_RandomResult() {
    // The two routines run independently, so the second sound is due 1.1 s after the first,
    // however long that one lasts.
    startRoutine(PlayDelayed(randomResult_1, kRandomResultFirst));
    startRoutine(PlayDelayed(randomResult_2, kRandomResultSecond));
}

bool SFX::Play(std::string_view operation) {
    using Op = void (SFX::*)();
    // A new operation must be listed here to be reachable by name; "Play_Skill_7" has no entry and
    // ends in the warning.
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {"Play_Use", &SFX::Play_Use},
        {"Play_Potion", &SFX::Play_Potion},
        {"Play_Lv", &SFX::Play_Lv},
        {"Play_Ok", &SFX::Play_Ok},
        {"Play_Attack", &SFX::Play_Attack},
        {"Play_Swing", &SFX::Play_Swing},
        {"Play_Craft", &SFX::Play_Craft},
        {"Play_Machine", &SFX::Play_Machine},
        {"Play_Skill_0", &SFX::Play_Skill_0},
        {"Play_Skill_1", &SFX::Play_Skill_1},
        {"Play_Skill_2", &SFX::Play_Skill_2},
        {"Play_Skill_3", &SFX::Play_Skill_3},
        {"Play_Skill_4", &SFX::Play_Skill_4},
        {"Play_Skill_5", &SFX::Play_Skill_5},
        {"Play_Skill_6", &SFX::Play_Skill_6},
        {"Play_SkillDamage_0", &SFX::Play_SkillDamage_0},
        {"Play_SkillDamage_1", &SFX::Play_SkillDamage_1},
        {"Play_SkillDamage_2", &SFX::Play_SkillDamage_2},
        {"Play_SkillDamage_3", &SFX::Play_SkillDamage_3},
        {"Play_SkillDamage_4", &SFX::Play_SkillDamage_4},
        {"Play_SkillDamage_5", &SFX::Play_SkillDamage_5},
        {"Play_SkillDamage_6", &SFX::Play_SkillDamage_6},
        {"Play_Item", &SFX::Play_Item},
        {"Play_Monster_Die", &SFX::Play_Monster_Die},
        {"Play_RandomResult", &SFX::Play_RandomResult},
    };
    for (const auto& [name, op] : kOps)
        if (name == operation) {
            (this->*op)();
            // True means the operation was found, even if its clip is empty and nothing is heard.
            return true;
        }
    eng::log::warnOnce("SFX:" + std::string(operation), "audio", "no sound operation '{}'", operation);
    return false;
}
