#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/data/singleton.h"

// The one effect player: every sound is a one-shot on the shared effect source, on top of whatever
// plays. Clips are resource paths ("Sound/Item"). The volume is re-read from the key-value store
// ("sfx", 1 when absent, clamped to 0..1) every 0.1 s of real time.
//
// Kinds of play: at once; jittered (0.01..0.03 s of game time later); capped (jittered, and at most
// `itemPlayingMax` item and `monsterDiePlayingMax` death sounds waiting or playing, the rest
// dropped); delayed (a fixed wait of real time). A waiting sound that is cancelled with the component
// gives its place back.
class SFX final : public eng::Component, public Singleton<SFX> {
public:
    static constexpr int kSkillCount = 7;
    static constexpr int itemPlayingMax = 5;
    static constexpr int monsterDiePlayingMax = 4;
    static constexpr const char* kVolumeKey = "sfx";
    static constexpr float kVolumeSeconds = 0.1f;
    static constexpr float kJitterMin = 0.01f;
    static constexpr float kJitterMax = 0.03f;
    static constexpr float kRandomResultFirst = 0.2f;
    static constexpr float kRandomResultSecond = 1.3f;

    std::string item, use, potion, lv, ok, attack, swing, craft, machine, randomResult_1, randomResult_2, monster_Die;
    std::array<std::string, kSkillCount> skill;
    std::array<std::string, kSkillCount> skill_Damage;
    int itemPlaying = 0;
    int monsterDiePlaying = 0;

    void onEnable() override;

    void Play_Use();
    void Play_Potion();
    void Play_Lv();
    void Play_Ok();
    void Play_Attack();
    void Play_Swing();
    void Play_Craft();
    void Play_Machine();
    void Play_Skill_0();
    void Play_Skill_1();
    void Play_Skill_2();
    void Play_Skill_3();
    void Play_Skill_4();
    void Play_Skill_5();
    void Play_Skill_6();
    void Play_SkillDamage_0();
    void Play_SkillDamage_1();
    void Play_SkillDamage_2();
    void Play_SkillDamage_3();
    void Play_SkillDamage_4();
    void Play_SkillDamage_5();
    void Play_SkillDamage_6();
    void Play_Item();
    void Play_Monster_Die();
    void Play_RandomResult();

    // Runs the operation of that name ("Play_Skill_3"), as skills address their cast sound by
    // "Play_Skill_" + id. An unknown name is reported once and plays nothing; returns whether it ran.
    bool Play(std::string_view operation);

private:
    void playNow(const std::string& clip);
    void PlayJitteredStart(const std::string& clip);
    eng::Routine PlayJittered(std::string clip);
    eng::Routine PlayCapped(std::string clip, int* counter);
    eng::Routine PlayDelayed(std::string clip, float realSeconds);
    eng::Routine ApplyVolume();
};
