/*
 * Posts named messages through the shared notification center and checks who hears them. A
 * component needs two things to be reached: a handler registered with `on`, and a subscription
 * made with `addObserver`. A post calls the handlers before it returns, so the tests read their
 * counters and lists straight after it. The handlers capture those locals by reference.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/testing/Harness.h"
#include "TestComponents.h"

using namespace engine;

TEST(NotificationCenter, HandlersRunInsideThePostInSubscriptionOrder) {
    Harness h;
    auto& center = NotificationCenter::defaultCenter();
    std::vector<std::string> order;
    auto sender = GameObject::create("Sender")->addComponent<PlainComponent>();
    auto second = GameObject::create("Second")->addComponent<PlainComponent>();
    // Created after `second` but subscribed before it, so delivery in creation order would fail
    // the check below.
    auto first = GameObject::create("First")->addComponent<PlainComponent>();
    for (auto [c, name] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
        // The name is copied into the handler because the loop variable ends with its iteration,
        // while `order` outlives the post.
        c->on("onGesture", [&order, name = std::string(name)](const Message& m) {
            order.push_back(name + ":" + m.data.get<std::string>("type"));
        });
    }
    center.addObserver(first, "onGesture");
    center.addObserver(second, "onGesture");
    center.addObserver(first, "onGesture");  // a second subscription is ignored
    center.post(sender, "onGesture", {{"type", std::string("TOUCH")}});
    EXPECT_EQ(order, (std::vector<std::string>{"first:TOUCH", "second:TOUCH"}));
}

TEST(NotificationCenter, ObserversWhoseObjectDiedAreSkipped) {
    Harness h;
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    auto doomed = GameObject::create("Doomed");
    auto observer = doomed->addComponent<PlainComponent>();
    observer->on("onChangeCoinData", [&](const Message&) { ++calls; });
    auto alive = GameObject::create("Alive")->addComponent<PlainComponent>();
    // The two handlers add different amounts, so the total tells who ran: 10 for this one alone,
    // 11 for both.
    alive->on("onChangeCoinData", [&](const Message& m) { calls += 10; EXPECT_FALSE(m.sender); });
    center.addObserver(observer, "onChangeCoinData");
    center.addObserver(alive, "onChangeCoinData");
    GameObject::destroy(doomed);
    // Destruction takes effect during a frame, so a step is needed before the post.
    h.step();
    center.post({}, "onChangeCoinData");
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(center.observerCount("onChangeCoinData"), 1u);
}

TEST(NotificationCenter, OtherChannelsAndObjectsWithoutAHandlerAreLeftAlone) {
    Harness h;
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    auto c = GameObject::create("O")->addComponent<PlainComponent>();
    // A message without "error" would add -1, so a wrongly delivered "onGesture" would leave 2
    // instead of 3.
    c->on("onFailedReward", [&](const Message& m) { calls += m.data.get<int>("error", -1); });
    center.addObserver(c, "onFailedReward");
    center.addObserver(GameObject::create("Silent")->addComponent<PlainComponent>(), "onFailedReward");
    center.post({}, "onGesture");
    center.post({}, "onFailedReward", {{"error", 3}});
    EXPECT_EQ(calls, 3);
}
