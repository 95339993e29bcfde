/*
 * Runs the review flow in two steps, request then launch, and supplies a local service when the
 * app has none.
 */
#include "game/data/review_prompt.h"

#include "engine/core/app.h"
#include "engine/core/log.h"

void LocalReviewService::requestReviewFlow(Done done) {
    ++requests_;
    eng::log::info("review", "in-app review requested");
    // Posted, not called directly, so done runs after this method has returned, as with a
    // platform's delayed answer.
    app_.mainThread().post([done = std::move(done)] { done(true, ReviewInfo{"local"}); });
}

void LocalReviewService::launchReviewFlow(const ReviewInfo&) { ++launches_; }

void ReviewPrompt::Request() {
    if (eng::App* app = eng::App::current()) Request(*app);
}

void ReviewPrompt::Request(eng::App& app) {
    ReviewService* service = app.findService<ReviewService>();
    // The new service stays installed, so later requests reuse it and its counters.
    if (!service) service = &app.setService<ReviewService>(std::make_shared<LocalReviewService>(app));
    // Looked up again at completion: the service may have been replaced in between.
    service->requestReviewFlow([&app](bool ok, const ReviewService::ReviewInfo& info) {
        if (!ok) return;
        if (ReviewService* now = app.findService<ReviewService>()) now->launchReviewFlow(info);
    });
}
