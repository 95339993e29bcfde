#include "game/ui/message.h"

#include <gtest/gtest.h>

#include "engine/i18n/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace {

using eng::GameObject;

// The tree Message relies on: child 0 the modal panel (its label is child 1 of the panel's child 0),
// child 1 the short notice (label child 0), and the map notice elsewhere in the scene.
class Messages : public uishell_test::ShellScene {
protected:
    Message* message = nullptr;
    GameObject* modal = nullptr;
    GameObject* shortNotice = nullptr;
    GameObject* mapNotice = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
        build = [this](eng::Scene& s) {
            auto& root = s.spawn("Message");
            root.add<eng::Canvas>();
            message = &root.add<Message>();
            modal = &root.addChild("Popup");
            auto& window = modal->addChild("Window");
            window.addChild("Frame");
            window.addChild("Text").add<eng::Label>();
            modal->setActive(false);
            shortNotice = &root.addChild("Short");
            shortNotice->add<eng::CanvasGroup>();
            shortNotice->addChild("Text").add<eng::Label>();
            shortNotice->setActive(false);
            mapNotice = &s.spawn("MapMessage");
            mapNotice->add<eng::Canvas>();
            mapNotice->add<eng::CanvasGroup>();
            mapNotice->addChild("Text").add<eng::Label>();
            mapNotice->setActive(false);
            message->mapMessage = mapNotice;
        };
        load();
        frames(1);
    }
    static std::string text(GameObject* notice) { return notice->child(0)->get<eng::Label>()->text(); }
    static float scale(GameObject* n) { return n->localScale().x; }
    static float alpha(GameObject* n) { return n->get<eng::CanvasGroup>()->alpha(); }
    std::string modalText() const { return modal->child(0)->child(1)->get<eng::Label>()->text(); }
};

// The value goes in as plain text, once, even when it looks like a marker itself.
TEST_F(Messages, APopupWithAValueShowsItInPlaceOfTheMarker) {
    message->Popup("save_Unreadable", "data_unreadable_{0}_%s");
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_EQ(modalText(),
              "The saved game could not be read.\nIt is kept as\ndata_unreadable_{0}_%s\nand a new game starts.");
    app.service<eng::Localization>().setLanguage("ko");
    message->Popup("save_PartlyUnreadable", "data_unreadable_X");
    EXPECT_NE(modalText().find("data_unreadable_X"), std::string::npos) << modalText();
    EXPECT_EQ(modalText().find("{0}"), std::string::npos) << modalText();
}

TEST_F(Messages, ModalPopupShowsTheTermAndStaysUntilClosedOnce) {
    message->Popup("notEnough_Cash");
    frames(framesOf(10.0f));
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_EQ(modalText(), "Not enough cash.");
    message->Popup("max_Stack");  // re-texts the open panel
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_EQ(modalText(), "That stack is full.");
    message->Close();
    EXPECT_FALSE(modal->activeSelf());
}

TEST_F(Messages, KeyWithoutTermShowsTheFullTermKey) {
    message->PopupShorts("no_Such_Key");
    EXPECT_EQ(text(shortNotice), "Message/message_no_Such_Key");
}

// The notice timeline: pop in (OutBack) for 0.5 s, hold until 2.0 s, shrink and fade (OutQuad) until
// 2.5 s, then hidden.
TEST_F(Messages, NoticePopsHoldsFadesAndHides) {
    shortNotice->setLocalScale({1, 1});
    shortNotice->get<eng::CanvasGroup>()->setAlpha(0.3f);
    message->PopupShorts("success_Reward");
    // The reset is in place at the call, before any frame draws.
    EXPECT_TRUE(shortNotice->activeSelf());
    EXPECT_EQ(text(shortNotice), "Reward received!");
    EXPECT_EQ(scale(shortNotice), 0.0f);
    EXPECT_EQ(alpha(shortNotice), 1.0f);

    struct Sample {
        float at, scale, alpha;
        bool active;
    };
    const Sample samples[] = {
        {0.25f, -1.0f, 1.0f, true},  // overshooting pop: checked separately below
        {0.5f, 1.0f, 1.0f, true},    {2.0f, 1.0f, 1.0f, true},
        {2.25f, 0.25f, 0.25f, true},  // OutQuad at half time: 3/4 of the way
        {2.5f, 0.0f, 0.0f, false},
    };
    float now = 0.0f;
    for (const Sample& s : samples) {
        frames(framesOf(s.at - now));
        now = s.at;
        EXPECT_EQ(shortNotice->activeSelf(), s.active) << s.at;
        if (s.scale >= 0.0f) {
            EXPECT_NEAR(scale(shortNotice), s.scale, 1e-4f) << s.at;
        } else {
            EXPECT_GT(scale(shortNotice), 1.0f) << "OutBack passes full size on the way";
        }
        EXPECT_NEAR(alpha(shortNotice), s.alpha, 1e-4f) << s.at;
    }
}

TEST_F(Messages, SecondNoticeRestartsAndTheFirstNeverHidesIt) {
    message->PopupShorts("success_Reward");
    frames(framesOf(1.0f));
    message->PopupShorts("success_Use");
    EXPECT_EQ(scale(shortNotice), 0.0f);
    EXPECT_NE(text(shortNotice), "Reward received!");
    // The first notice would have hidden at 2.5 s; the second one lasts its own 2.5 s.
    frames(framesOf(2.25f));
    EXPECT_TRUE(shortNotice->activeSelf());
    EXPECT_NEAR(scale(shortNotice), 0.25f, 1e-4f);
    frames(framesOf(0.25f));
    EXPECT_FALSE(shortNotice->activeSelf());
}

TEST_F(Messages, KindsAnimateIndependently) {
    message->Popup("notEnough_Cash");
    message->PopupShorts("success_Reward");
    frames(framesOf(1.0f));
    message->MapPopup("map_Jump");
    EXPECT_EQ(text(mapNotice), "Stage jump!");
    frames(framesOf(1.5f));  // the short notice ends, the map notice is half-way, the modal stays
    EXPECT_FALSE(shortNotice->activeSelf());
    EXPECT_TRUE(mapNotice->activeSelf());
    EXPECT_NEAR(scale(mapNotice), 1.0f, 1e-4f);
    EXPECT_TRUE(modal->activeSelf());
    frames(framesOf(1.0f));
    EXPECT_FALSE(mapNotice->activeSelf());
    EXPECT_TRUE(modal->activeSelf());
}

TEST_F(Messages, StoppedGameTimeFreezesANoticeUntilTimeRuns) {
    message->PopupShorts("success_Reward");
    frames(framesOf(2.25f));
    app.setTimeScale(0.0f);
    frames(framesOf(5.0f));
    EXPECT_TRUE(shortNotice->activeSelf());
    EXPECT_NEAR(scale(shortNotice), 0.25f, 1e-4f);
    EXPECT_NEAR(alpha(shortNotice), 0.25f, 1e-4f);
    app.setTimeScale(1.0f);
    frames(framesOf(0.25f));
    EXPECT_FALSE(shortNotice->activeSelf());
}

TEST_F(Messages, TreeWithoutItsPanelsIsReportedNotACrash) {
    message->mapMessage = nullptr;
    message->MapPopup("map_Jump");
    message->MapPopup("map_Jump");
    EXPECT_EQ(logs.count("warn ui: message object 'Message' lacks its map notice"), 1);
}

}  // namespace
