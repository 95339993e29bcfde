#include "engine/dispatch/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/app.h"

namespace {

class Reader : public eng::Component {
public:
    std::vector<int>* seen = nullptr;
    const int* value = nullptr;
    void update() override { seen->push_back(*value); }
};

// Workers finish in their own time; their results reach game state only at the top of a frame,
// so the hooks of that frame already see every one of them.
TEST(MainThreadQueue, CompletionsFromWorkersLandBeforeTheNextFramesHooks) {
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    int total = 0;
    std::vector<int> seen;
    auto& reader = app.scene().spawn("reader").add<Reader>();
    reader.seen = &seen;
    reader.value = &total;

    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&app, &total] {
            for (int i = 0; i < 250; ++i) app.mainThread().post([&total] { ++total; });
        });
    for (auto& t : workers) t.join();
    EXPECT_EQ(total, 0) << "nothing runs on the worker threads";
    app.step();
    EXPECT_EQ(seen, std::vector<int>{1000});
    EXPECT_EQ(app.mainThread().pending(), 0u);
}

TEST(MainThreadQueue, WorkPostedByACompletionWaitsForTheNextFrame) {
    eng::MainThreadQueue q;
    std::vector<int> order;
    q.post([&] {
        order.push_back(1);
        q.post([&] { order.push_back(2); });
    });
    q.drain();
    EXPECT_EQ(order, std::vector<int>{1});
    q.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
