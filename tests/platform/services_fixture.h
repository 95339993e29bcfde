/*
 * Sets up local sign-in and document services that share one database and one main-thread queue,
 * for tests to build on. The services answer through callbacks run from that queue, so a helper
 * starts a call, drains the queue and then reads what `Got` kept. Helpers also record a test
 * failure when no answer came, and still return a value so that the test can go on.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/dispatch/main_thread_queue.h"
#include "platform/local_services.h"
#include "platform/services_db.h"

namespace services_test {

// Keeps the last answer a callback received.
template <class A>
struct Got {
    // Empty until the callback has run, which tells "no answer" apart from an answer that reports
    // an error.
    std::optional<A> answer;
    int calls = 0;
    auto callback() {
        // Captures this object by address, so it must stay alive and in place until the queue has
        // been drained.
        return [this](const A& a) {
            answer = a;
            ++calls;
        };
    }
};

// Local services over one in-memory services.db, drained by hand.
class LocalServicesTest : public ::testing::Test {
protected:
    // The order of these members matters: each one is initialized from those above it.
    eng::MainThreadQueue queue;
    std::shared_ptr<plat::ServicesDb> db = open();
    std::shared_ptr<plat::LocalSignInService> signIn = std::make_shared<plat::LocalSignInService>(db, queue, true);
    std::shared_ptr<plat::LocalDocumentDatabase> docs =
        std::make_shared<plat::LocalDocumentDatabase>(db, signIn, queue);

    static std::shared_ptr<plat::ServicesDb> open(const std::string& file = {}) {
        std::string error;
        std::shared_ptr<plat::ServicesDb> d = plat::ServicesDb::open(file, error);
        // A failed open is recorded as a test failure, yet the null pointer is still returned.
        EXPECT_TRUE(d) << error;
        return d;
    }

    // Signs in as a guest and answers the user id.
    std::string signInAsGuest() {
        Got<plat::Answer<plat::User>> got;
        signIn->signInAnonymously(got.callback());
        queue.drain();
        EXPECT_TRUE(got.answer && got.answer->ok());
        return got.answer ? got.answer->value.uid : std::string();
    }

    plat::Completion write(const std::string& collection, const std::string& id, plat::Document d) {
        Got<plat::Completion> got;
        docs->set(collection, id, std::move(d), got.callback());
        queue.drain();
        EXPECT_TRUE(got.answer);
        // A missing answer becomes an Internal failure, so a caller checking `ok()` does not take
        // it for a write that worked.
        return got.answer.value_or(plat::Completion::failure(plat::ServiceError::Internal, "no answer"));
    }

    plat::Answer<plat::DocumentSnapshot> read(const std::string& collection, const std::string& id) {
        Got<plat::Answer<plat::DocumentSnapshot>> got;
        docs->get(collection, id, got.callback());
        queue.drain();
        EXPECT_TRUE(got.answer);
        return got.answer.value_or(plat::Answer<plat::DocumentSnapshot>{});
    }
};

}  // namespace services_test
