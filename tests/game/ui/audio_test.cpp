/*
 * Drives the sound and music players and their volume sliders frame by frame, and checks what the
 * recording backend logged and what volumes the audio service ended up with. A test calls a
 * player, steps frames so that its waits run out, then reads the logged plays with their game and
 * real times. Volumes take a longer path: a slider's tick writes the store, and the music or
 * effect player's tick reads the store and sets the service, so a moved slider is heard only after
 * both. The scene is described in a build function that runs on load, so stored values can be put
 * in place before it. The restart test makes its own app over a real settings file.
 */
#include "game/ui/sfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/ui/bgm.h"
#include "game/ui/volume_slider.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

using eng::AudioPlay;

// The two players with the game's clips, on the recording backend.
class Audio : public uishell_test::ShellScene {
protected:
    // These point into components that the scene owns. The build function sets them, so they can
    // be used only after load().
    SFX* sfx = nullptr;
    BGM* bgm = nullptr;
    eng::NullAudioBackend* backend = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        backend = app.service<eng::AudioService>().nullBackend();
        ASSERT_NE(backend, nullptr);
        // Only stored here and run by load(), which is why the pointers are still null at this
        // point.
        build = [this](eng::Scene& s) {
            auto& o = s.spawn("Audio");
            bgm = &o.add<BGM>();
            bgm->bgm = {"Sound/bgm_0", "Sound/bgm_1"};
            sfx = &o.add<SFX>();
            sfx->item = "Sound/item";
            sfx->monster_Die = "Sound/monster_Die";
            sfx->randomResult_1 = "Sound/randomResult_1";
            sfx->randomResult_2 = "Sound/randomResult_2";
            for (int i = 0; i < SFX::kSkillCount; ++i) {
                sfx->skill[std::size_t(i)] = "Sound/skill_" + std::to_string(i);
                sfx->skill_Damage[std::size_t(i)] = "Sound/skill_Damage_" + std::to_string(i);
            }
        };
        load();
        frames(1);
        // The frame above lets the title music begin. Clearing the log afterwards means that tests
        // count only the plays they cause themselves.
        backend->clearPlays();
    }
    // Returns copies in logged order, so a result taken earlier does not change as more frames
    // run. The source check keeps music plays out of the count.
    std::vector<AudioPlay> effects(const std::string& clip) const {
        std::vector<AudioPlay> out;
        for (const auto& p : backend->plays())
            if (p.source == AudioPlay::Source::Effect && p.clip == clip) out.push_back(p);
        return out;
    }
    float lengthOf(const char* path) { return app.service<eng::AudioService>().clip(path)->length(); }
    // Game time, to be compared with a play's gameTime. It stands still at time scale 0, where
    // tests must measure with unscaledTime and realTime.
    double now() const { return app.time().time; }
};

TEST_F(Audio, SixItemSoundsInOneFramePlayFiveSpreadAndDropTheSixth) {
    const double called = now();
    // A place is taken at the call, not when the sound is heard, so the sixth call finds five
    // taken although nothing has played yet.
    for (int i = 0; i < 6; ++i) sfx->Play_Item();
    EXPECT_EQ(sfx->itemPlaying, SFX::itemPlayingMax);
    frames(3);  // past the longest jitter
    const auto plays = effects("Sound/item");
    ASSERT_EQ(plays.size(), 5u);
    for (const auto& p : plays) {
        EXPECT_GE(p.gameTime - called, 0.01 - 1e-6);
        // The jitter lies between 0.01 and 0.03 s, and a wait can end only on a frame, which adds
        // up to 1/64 s: at the latest about 0.0456 s, within the three frames (0.0469 s) run
        // above. The 1e-6 absorbs rounding.
        EXPECT_LE(p.gameTime - called, 0.03 + 1.0 / 64 + 1e-6);
    }
    sfx->Play_Item();  // all five still sounding: dropped
    // A place is given back only when its clip has ended, so this runs the whole clip length, with
    // two frames to spare.
    frames(framesOf(lengthOf("Sound/item")) + 2);
    EXPECT_EQ(sfx->itemPlaying, 0);
    sfx->Play_Item();
    frames(3);
    // The log was not cleared: five plays from the first burst and one from the last call. The
    // call made while all five sounded added nothing.
    EXPECT_EQ(effects("Sound/item").size(), 6u);
}

TEST_F(Audio, TenDeathsInOneFramePlayFour) {
    for (int i = 0; i < 10; ++i) sfx->Play_Monster_Die();
    frames(3);
    // Deaths have a lower cap than items: four of the ten calls are heard and the other six leave
    // no play.
    EXPECT_EQ(effects("Sound/monster_Die").size(), 4u);
}

TEST_F(Audio, StoppedGameTimeHoldsCappedSoundsButNotTheDelayedResult) {
    app.setTimeScale(0.0f);
    // Game time does not move in this test, so the delays of the result sounds are measured on the
    // unscaled clock.
    const double realStart = app.time().unscaledTime;
    for (int i = 0; i < 5; ++i) sfx->Play_Item();
    sfx->Play_RandomResult();
    frames(framesOf(2.0f));
    EXPECT_TRUE(effects("Sound/item").empty());
    // The jitter wait runs on game time, so the five sounds are neither played nor dropped, and
    // their places stay taken.
    EXPECT_EQ(sfx->itemPlaying, 5);
    sfx->Play_Item();
    EXPECT_EQ(sfx->itemPlaying, 5);  // dropped while the places are held
    const auto first = effects("Sound/randomResult_1");
    const auto second = effects("Sound/randomResult_2");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0].realTime - realStart, 0.2, 1.0 / 64 + 1e-6);
    // Both delays count from the call: the first sound comes at 0.2 s and the second at 1.3 s,
    // each up to one frame late.
    EXPECT_NEAR(second[0].realTime - realStart, 1.3, 1.0 / 64 + 1e-6);
    app.setTimeScale(1.0f);
    frames(3);
    EXPECT_EQ(effects("Sound/item").size(), 5u);
}

TEST_F(Audio, CancelledCappedSoundsGiveTheirPlacesBack) {
    for (int i = 0; i < 5; ++i) sfx->Play_Item();
    sfx->setEnabled(false);  // cancels every routine of the component, waiting sounds included
    // The places must come back on cancellation too. If only a finished sound returned its place,
    // the count would stay at five and later item sounds would be dropped.
    EXPECT_EQ(sfx->itemPlaying, 0);
    sfx->setEnabled(true);
    sfx->Play_Item();
    frames(3);
    // Exactly one: the five cancelled sounds do not come back when the component is enabled again.
    EXPECT_EQ(effects("Sound/item").size(), 1u);
}

TEST_F(Audio, SkillSoundsByNameAndJitteredHits) {
    EXPECT_TRUE(sfx->Play("Play_Skill_" + std::to_string(3)));
    EXPECT_EQ(effects("Sound/skill_3").size(), 1u);  // at once

    const double called = now();
    EXPECT_TRUE(sfx->Play("Play_SkillDamage_6"));
    // A hit waits for its jitter first, so nothing is logged in the frame of the call, unlike the
    // skill sound above.
    EXPECT_TRUE(effects("Sound/skill_Damage_6").empty());
    frames(3);
    const auto hit = effects("Sound/skill_Damage_6");
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_GE(hit[0].gameTime - called, 0.01 - 1e-6);

    EXPECT_FALSE(sfx->Play("Play_Skill_9"));
    // The same unknown name a second time still returns false, but the warning is logged only
    // once.
    EXPECT_FALSE(sfx->Play("Play_Skill_9"));
    EXPECT_EQ(logs.count("warn audio: no sound operation 'Play_Skill_9'"), 1);
}

TEST_F(Audio, TitleMusicIsNotRestartedByASecondCall) {
    // The title started with the component; clearPlays ran after that.
    auto& music = app.service<eng::AudioService>().music();
    ASSERT_TRUE(music.clip());
    EXPECT_EQ(music.clip()->name(), "Sound/bgm_0");
    bgm->Play_Title();
    // Asking for the clip that is already the current music starts no new play, whichever of the
    // two methods asks.
    bgm->Play_Map("Sound/bgm_0");
    EXPECT_TRUE(backend->plays().empty());
    bgm->Play_Map("Sound/bgm_1");
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_EQ(backend->plays()[0].clip, "Sound/bgm_1");
}

// One row of the volume table: bgm and sfx are the values put in the store, music and effect the
// volumes expected on the service.
struct VolumeCase {
    const char* name;
    bool stored;
    float bgm, sfx;
    float music, effect;
};
// GoogleTest finds this by its name and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const VolumeCase kVolumes[] = {
    {"Absent", false, 0, 0, 0.8f, 1.0f},          {"Half", true, 0.5f, 0.25f, 0.4f, 0.25f},
    {"Silent", true, 0.0f, 0.0f, 0.0f, 0.0f},     {"AboveOne", true, 3.0f, 2.0f, 0.8f, 1.0f},
    {"Negative", true, -1.0f, -0.5f, 0.0f, 0.0f}, {"NaN", true, kNaN, kNaN, 0.8f, 1.0f},
};
class StoredVolume : public Audio, public ::testing::WithParamInterface<VolumeCase> {};
TEST_P(StoredVolume, AppliedClampedWithinATenthOfASecond) {
    const auto& c = GetParam();
    // Absent leaves both keys unwritten, so its zeros are never used.
    if (c.stored) {
        store->setFloat("bgm", c.bgm);
        store->setFloat("sfx", c.sfx);
    }
    // The scene was loaded before the store was written, so the values arrive only if the players
    // keep reading the store.
    frames(framesOf(0.125f));
    auto& audio = app.service<eng::AudioService>();
    EXPECT_FLOAT_EQ(audio.music().volume(), c.music);
    EXPECT_FLOAT_EQ(audio.effects().volume(), c.effect);
}
INSTANTIATE_TEST_SUITE_P(Table, StoredVolume, ::testing::ValuesIn(kVolumes), test_support::CaseName());

TEST_F(Audio, VolumesKeepApplyingWhileTheGameIsStopped) {
    // With game time stopped, the new volume can arrive only if the player's tick runs on real
    // time.
    app.setTimeScale(0.0f);
    store->setFloat("sfx", 0.5f);
    frames(framesOf(0.125f));
    EXPECT_FLOAT_EQ(app.service<eng::AudioService>().effects().volume(), 0.5f);
}

// The settings panel with its two sliders beside the players.
class VolumeSliders : public Audio {
protected:
    eng::GameObject* panel = nullptr;
    eng::Slider* music = nullptr;
    eng::Slider* effects = nullptr;

    void SetUp() override {
        // Calls the base of Audio and not Audio::SetUp, so nothing is loaded yet and each test can
        // fill the store before load(). It also leaves backend null, so effects() cannot be used
        // in these tests.
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            auto& o = s.spawn("Audio");
            bgm = &o.add<BGM>();
            bgm->bgm = {"Sound/bgm_0"};
            sfx = &o.add<SFX>();
            panel = &s.spawn("Setting");
            panel->add<eng::Canvas>();
            auto& m = panel->addChild("BGMSlider");
            music = &m.add<eng::Slider>();
            m.add<BGM_Slider>();
            auto& e = panel->addChild("SFXSlider");
            effects = &e.add<eng::Slider>();
            e.add<SFX_Slider>();
        };
    }
};

TEST_F(VolumeSliders, FreshInstallStoresFullVolumeOnTheFirstTick) {
    load();
    EXPECT_EQ(music->value(), 1.0f);
    frames(framesOf(0.125f));
    // The fallback of -1 is no valid volume, so a key that was never written cannot pass for a
    // stored one.
    EXPECT_EQ(store->getFloat("bgm", -1), 1.0f);
    EXPECT_EQ(store->getFloat("sfx", -1), 1.0f);
}

TEST_F(VolumeSliders, MovedSliderIsStoredThenApplied) {
    load();
    // Lets the first tick store the starting value, so that the 0.5 found later can come only from
    // the move.
    frames(framesOf(0.125f));
    music->setValue(0.5f);
    frames(framesOf(0.125f));  // the slider's tick
    EXPECT_EQ(store->getFloat("bgm", -1), 0.5f);
    EXPECT_EQ(store->lastSaved().count("bgm"), 1u);
    frames(framesOf(0.125f));  // the player's tick
    EXPECT_FLOAT_EQ(app.service<eng::AudioService>().music().volume(), 0.4f);
}

TEST_F(VolumeSliders, UnchangedSlidersNeverWriteAgain) {
    store->setFloat("bgm", 0.3f);  // not a binary fraction: a lossy round trip would write every tick
    store->setFloat("sfx", 0.7f);
    load();
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    frames(framesOf(0.125f));
    // Counted after the first tick, which may still write; from here on the number must stand
    // still.
    const auto saves = store->saveCount();
    frames(framesOf(2.0f));
    EXPECT_EQ(store->saveCount(), saves);
}

TEST_F(VolumeSliders, ChangeAfterReopeningTheSettingsIsSaved) {
    load();
    frames(framesOf(0.125f));
    panel->setActive(false);
    frames(4);
    panel->setActive(true);
    // Closing the panel stops its components, so this change reaches the store only if the
    // slider's tick starts again on reopening.
    effects->setValue(0.25f);
    frames(framesOf(0.125f));
    EXPECT_EQ(store->getFloat("sfx", -1), 0.25f);
}

TEST_F(VolumeSliders, DamagedStoredVolumeIsShownAndRewrittenAsFull) {
    store->setFloat("bgm", kNaN);
    load();
    EXPECT_EQ(music->value(), 1.0f);
    frames(framesOf(0.125f));
    // NaN equals nothing, itself included, so this passes only if the damaged value was really
    // replaced in the store.
    EXPECT_EQ(store->getFloat("bgm", -1), 1.0f);
}

// The next launch over the same settings file sees the volumes the player chose.
TEST(VolumeRestart, VolumesSurviveARestart) {
    // The seed and the clock reading keep runs on the same machine from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vellum_volume_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.db";
    // One launch with its own store and app, both gone on return, so the next launch knows only
    // what is in the file. A negative moveMusicTo leaves the slider alone. Results go out by
    // reference because ASSERT_TRUE needs a function returning void; if it fails, it leaves only
    // this lambda.
    auto launch = [&](float moveMusicTo, float& musicVolume, float& sliderValue) {
        std::string error;
        std::shared_ptr<eng::KeyValueStore> store = eng::SqliteStore::open(file, error);
        ASSERT_TRUE(store) << error;
        eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
        app.setService<eng::KeyValueStore>(store);
        eng::Slider* slider = nullptr;
        app.scenes().registerBuilder("UI", [&](eng::Scene& s) {
            auto& o = s.spawn("Audio");
            o.add<BGM>().bgm = {"Sound/bgm_0"};
            auto& panel = s.spawn("Setting");
            panel.add<eng::Canvas>();
            auto& m = panel.addChild("BGMSlider");
            slider = &m.add<eng::Slider>();
            m.add<BGM_Slider>();
        });
        app.scenes().load("UI");
        // Read before any frame runs, so this is the value the slider took from the store while
        // loading.
        sliderValue = slider->value();
        if (moveMusicTo >= 0) slider->setValue(moveMusicTo);
        // 16 frames are 0.25 s, enough for the slider's tick to store the value and the player's
        // tick to apply it.
        for (int i = 0; i < 16; ++i) app.step();
        musicVolume = app.service<eng::AudioService>().music().volume();
    };
    float volume = 0, shown = 0;
    launch(0.3f, volume, shown);
    EXPECT_EQ(shown, 1.0f);
    EXPECT_FLOAT_EQ(volume, 0.3f * 0.8f);
    launch(-1.0f, volume, shown);
    EXPECT_FLOAT_EQ(shown, 0.3f);
    EXPECT_FLOAT_EQ(volume, 0.3f * 0.8f);
    std::filesystem::remove_all(dir);
}

}  // namespace
