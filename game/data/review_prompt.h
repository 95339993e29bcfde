#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {
class App;
}

// The store's in-app review service. A phone build talks to the platform; here the local stand-in
// below only records that it was asked. Completions arrive on the main thread.
class ReviewService {
public:
    struct ReviewInfo {
        std::string token;  // whatever the platform needs to launch the flow it prepared
    };
    // `done` runs once: ok with the flow's info, or not ok (the platform refused or failed).
    using Done = std::function<void(bool ok, const ReviewInfo& info)>;

    virtual ~ReviewService() = default;
    virtual void requestReviewFlow(Done done) = 0;
    virtual void launchReviewFlow(const ReviewInfo& info) = 0;
};

// The local review service: logs each request, completes it on the next frame, and counts both
// steps so tests can see what the game asked for.
class LocalReviewService final : public ReviewService {
public:
    explicit LocalReviewService(eng::App& app) : app_(app) {}
    void requestReviewFlow(Done done) override;
    void launchReviewFlow(const ReviewInfo& info) override;
    int requests() const { return requests_; }
    int launches() const { return launches_; }

private:
    eng::App& app_;
    int requests_ = 0;
    int launches_ = 0;
};

// Asks for the review dialog and does not wait: a successful request launches the flow, a failed
// one is dropped without a retry or a message. Uses the installed ReviewService, or installs the
// local one when none is.
struct ReviewPrompt {
    static void Request();
    static void Request(eng::App& app);
};
