/*
 * Sends simulated pointer input and focus changes to a relay component and checks which
 * subscribers it calls, and in what order. The fixture subscribes a logger to the ordinary pointer
 * events, so a test reads the whole sequence from one list of words. Interrupt logging is added
 * separately, because the relay behaves differently when nobody listens for interrupts. The
 * TriggerDown and TriggerDrag flags are checked beside the log, as they decide what an
 * interruption reports.
 */
#include "framework/ui/PointerHandleEvent.h"

#include "tests/framework/widgets/UiFixture.h"

#include <string>
#include <vector>

using namespace game;
using engine::Vector2;

namespace {

class PointerRelayTest : public widgettest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the image and the event system used below come
        // from it.
        UiFixture::SetUp();
        auto image = HitImage("Area", {400, 400});
        relay = image->gameObject()->AddComponent<PointerHandleEvent>();
        // The only entry with the pointer id, which shows that the event data reaches the
        // subscriber.
        relay->AddOnDown([this](engine::PointerEventData& e) { log.push_back("down " + std::to_string(e.pointerId)); });
        relay->AddOnUp([this](engine::PointerEventData&) { log.push_back("up"); });
        relay->AddOnEnter([this](engine::PointerEventData&) { log.push_back("enter"); });
        relay->AddOnExit([this](engine::PointerEventData&) { log.push_back("exit"); });
        relay->AddOnBeginDrag([this](engine::PointerEventData&) { log.push_back("begin"); });
        relay->AddOnDrag([this](engine::PointerEventData&) { log.push_back("drag"); });
        relay->AddOnEndDrag([this](engine::PointerEventData&) { log.push_back("end"); });
    }
    void ListenInterrupts() {
        relay->AddOnInterrupt([this](PointerInterruptType t) {
            log.push_back(t == PointerInterruptType::InterruptDown ? "interrupt down" : "interrupt drag");
        });
    }
    // A press at the centre, then moves that start a drag.
    void PressAndDrag() {
        events->InjectPointerDown(0, Centre());
        // The first move is already long enough to start the drag, so the two moves log one
        // "begin" and two "drag".
        events->InjectPointerMove(0, Centre() + Vector2(30, 0));
        events->InjectPointerMove(0, Centre() + Vector2(60, 0));
    }

    engine::Ref<PointerHandleEvent> relay;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(PointerRelayTest, RelaysEveryCallbackAndKeepsTheFlags) {
    PressAndDrag();
    EXPECT_TRUE(relay->TriggerDown);
    EXPECT_TRUE(relay->TriggerDrag);
    events->InjectPointerUp(0, Centre() + Vector2(60, 0));
    EXPECT_FALSE(relay->TriggerDown);
    EXPECT_FALSE(relay->TriggerDrag);
    // The release reports "up" before "end", and "exit" comes last although the pointer was let go
    // inside the area.
    EXPECT_EQ(log, (Log{"enter", "down 0", "begin", "drag", "drag", "up", "end", "exit"}));
}

TEST_F(PointerRelayTest, FocusLossInterruptsAPressOnceAndALaterUpStillArrives) {
    ListenInterrupts();
    events->InjectPointerDown(0, Centre());
    // Drops the "enter" and "down 0" of the press, so the log holds just what the focus change
    // causes.
    log.clear();
    engine::Player::SetFocus(false);
    EXPECT_EQ(log, (Log{"interrupt down"}));
    EXPECT_FALSE(relay->TriggerDown);
    engine::Player::SetFocus(true); // gaining focus reports nothing
    // The first loss cleared TriggerDown, so a second one finds no press to interrupt and adds
    // nothing.
    engine::Player::SetFocus(false);
    EXPECT_EQ(log, (Log{"interrupt down"}));
    events->InjectPointerUp(0, Centre());
    EXPECT_EQ(log, (Log{"interrupt down", "up", "exit"}));
}

TEST_F(PointerRelayTest, APressThatDragsReportsDownThenDrag) {
    ListenInterrupts();
    PressAndDrag();
    log.clear();
    engine::Player::SetFocus(false);
    // A drag keeps its press flag set, so both flags are up and each brings its own report, the
    // press first.
    EXPECT_EQ(log, (Log{"interrupt down", "interrupt drag"}));
}

TEST_F(PointerRelayTest, DisablingInterruptsADragAndTheComponentSendsNoEndDrag) {
    ListenInterrupts();
    PressAndDrag();
    relay->set_enabled(false);
    // Cleared after disabling, so what remains to be checked is the release, which must reach no
    // subscriber.
    log.clear();
    events->InjectPointerUp(0, Centre() + Vector2(60, 0));
    EXPECT_EQ(log, Log{});
    EXPECT_FALSE(relay->TriggerDrag);
}

TEST_F(PointerRelayTest, NothingInProgressOrNoInterruptSubscriberCallsNobody) {
    ListenInterrupts();
    engine::Player::SetFocus(false);
    EXPECT_EQ(log, Log{});
    engine::Player::SetFocus(true);

    // Takes away the interrupt subscribers alone; the pointer loggers from SetUp stay, as the last
    // check of this test needs.
    relay->RemoveAllOnInterruptEvent();
    PressAndDrag();
    log.clear();
    engine::Player::SetFocus(false);
    EXPECT_EQ(log, Log{});
    EXPECT_TRUE(relay->TriggerDown); // without a subscriber the flags stay
    EXPECT_TRUE(relay->TriggerDrag);
    engine::Player::SetFocus(true);
    // The drag is still running for the event system and its flag was kept, so a further move is
    // relayed as usual.
    events->InjectPointerMove(0, Centre() + Vector2(90, 0));
    EXPECT_EQ(log, Log{"drag"}); // the drag subscribers were left in place
}

TEST_F(PointerRelayTest, DuplicatesAndRemoval) {
    int calls = 0;
    auto twice = [&](engine::PointerEventData&) { ++calls; };
    // Adding the same callable twice makes two registrations with separate handles. Removing the
    // first leaves the second, so one click counts one call.
    auto a = relay->AddOnUp(twice);
    relay->AddOnUp(twice);
    relay->RemoveOnUp(a);
    relay->RemoveOnUp(a); // already gone: nothing
    events->Click(Centre());
    EXPECT_EQ(calls, 1);
    // This also removes the loggers that SetUp added, which is why the log stays empty after the
    // next click.
    relay->RemoveAllEvent();
    log.clear();
    events->Click(Centre());
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(calls, 1);
}
