/*
 * Times a frame of a headless app showing 50 labels whose texts are all set again before the step.
 * One benchmark sets the same texts each time and the other new ones, so the difference between
 * them shows what a real text change costs.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace {

// A view of 50 labels that, like the game's views, sets every text every frame.
struct LabelView {
    eng::App app{eng::App::headless({})};
    std::vector<eng::Label*> labels;
    LabelView() {
        app.scenes().registerBuilder("Empty", [](eng::Scene&) {});
        app.scenes().load("Empty");
        app.service<eng::RenderService>();  // the headless renderer
        auto& root = app.scene().spawn("view");
        root.add<eng::Canvas>();
        for (int i = 0; i < 50; ++i) {
            auto& o = root.addChild("label");
            // Labels are stacked 20 units apart, equal to their height, so they do not overlap.
            o.add<eng::RectTransform>().place({0, 0}, {10.0f, 20.0f * float(i)}, {300, 20});
            auto& l = o.add<eng::Label>();
            l.setFontSize(18);
            labels.push_back(&l);
        }
    }
};

void BM_LabelsUnchangedTextEveryFrame(benchmark::State& state) {
    LabelView view;
    long long frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < view.labels.size(); ++i)
            view.labels[i]->setText("STAGE " + std::to_string(1000 + i));
        view.app.step();
        ++frame;
    }
    state.counters["frames"] = double(frame);
}
BENCHMARK(BM_LabelsUnchangedTextEveryFrame);

void BM_LabelsChangedTextEveryFrame(benchmark::State& state) {
    LabelView view;
    long long frame = 0;
    for (auto _ : state) {
        // The number is frame * 50 + i, so label 3 shows 103 in frame 2 and 153 in frame 3. No
        // number repeats between labels or frames, and the colour tag adds markup to parse.
        for (std::size_t i = 0; i < view.labels.size(); ++i)
            view.labels[i]->setText("<color=#ff9f1c>" + std::to_string(frame * 50 + long(i)) + "</color> / 9,999");
        view.app.step();
        ++frame;
    }
}
BENCHMARK(BM_LabelsChangedTextEveryFrame);

}  // namespace
