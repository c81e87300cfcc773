/*
 * Checks the input path of the device layer: touch samples posted by the device helpers reach a
 * CTouchEventQueue only while it is registered with CEventMPI, and each GetQueue call returns the
 * samples gathered so far. The tests cover the raw sixteen-byte sample layout, the repeat of a
 * held stylus on reads with nothing new, what Reset clears and keeps, and the button word and
 * transition mask read through CButtonMPI. The last test has one listener unregister and destroy
 * another while a post is under way.
 */
#include "device/CButtonMPI.h"
#include "device/CEventMPI.h"
#include "device/CTouchEventQueue.h"
#include "device/CTouchMessage.h"
#include "tests/support/DeviceFixture.h"

#include <cstring>
#include <memory>

using namespace Quorvale::Oskil;

namespace {

class DeviceInput : public bvtest::DeviceTest {
protected:
    // A touch queue registered the way input registers it.
    struct RegisteredQueue {
        CEventMPI events;
        CTouchEventQueue queue;
        // The second argument stays 0 everywhere in these tests.
        RegisteredQueue() { events.RegisterEventListener(&queue, 0); }
        // The destructor body runs before any member is destroyed, so the queue is unregistered
        // while both it and events still exist.
        ~RegisteredQueue() { events.UnregisterEventListener(&queue); }
    };
};

TEST_F(DeviceInput, TouchEventIsSixteenLittleEndianBytes)
{
    // The clock is moved before the post, so the sample carries 2345 ms: 2 seconds and 345000
    // microseconds.
    device::AdvanceClock(2345);
    RegisteredQueue r;
    device::PostTouchEvent(100, -3, 239);
    tTouchQueue* q = r.queue.GetQueue();
    ASSERT_EQ(q->size(), 1u);
    unsigned char bytes[16];
    // Copying the raw bytes checks the in-memory layout and byte order, not just the field values.
    std::memcpy(bytes, q->data(), sizeof bytes);
    // pressure 100, x -3, y 239, reserved, 2 s, 345000 us.
    const unsigned char expected[16] = {100, 0, 0xFD, 0xFF, 239, 0, 0, 0, 2, 0, 0, 0, 0xA8, 0x43, 0x05, 0};
    for (int i = 0; i < 16; ++i) {
        // Names the failing byte index in any failure message.
        SCOPED_TRACE(i);
        EXPECT_EQ(bytes[i], expected[i]);
    }
}

TEST_F(DeviceInput, OnlyRegisteredQueuesAreFilled)
{
    CEventMPI events;
    CTouchEventQueue queue;
    // This post comes before any registration, so the queue stays empty.
    device::PostTouchEvent(50, 1, 2);
    EXPECT_TRUE(queue.GetQueue()->empty());

    EXPECT_EQ(events.RegisterEventListener(&queue, 0), 0);
    // A second registration of the same queue also returns 0 but adds no second entry: the count
    // stays 1.
    EXPECT_EQ(events.RegisterEventListener(&queue, 0), 0);
    EXPECT_EQ(device::EventListenerCount(), 1u);
    device::PostTouchEvent(50, 1, 2);
    EXPECT_EQ(queue.GetQueue()->size(), 1u);

    events.UnregisterEventListener(&queue);
    EXPECT_EQ(device::EventListenerCount(), 0u);
    device::PostTouchEvent(50, 3, 4);
    // Still 1 from the earlier post: nothing arrives after unregistering.
    EXPECT_EQ(queue.GetQueue()->size(), 1u);
}

TEST_F(DeviceInput, OtherMessagesAreIgnoredByTheQueue)
{
    RegisteredQueue r;
    // A message type the queue does not handle.
    r.events.PostEvent(IEventMessage(kTouchStateChangedEvent + 1));
    // Right type, wrong class: not a touch sample.
    r.events.PostEvent(IEventMessage(kTouchStateChangedEvent));
    EXPECT_TRUE(r.queue.GetQueue()->empty());
}

TEST_F(DeviceInput, HeldStylusIsReportedOnEveryReadWithNothingNew)
{
    RegisteredQueue r;
    device::StylusDown(10, 20, 80);
    tTouchQueue* q = r.queue.GetQueue();
    ASSERT_EQ(q->size(), 1u);
    q->clear();

    // Nothing new: one repeat at the held position per read.
    for (int read = 0; read < 3; ++read) {
        SCOPED_TRACE(read);
        // Each read with nothing new appends one copy of the held sample, so clearing between
        // reads keeps the size at exactly 1.
        q = r.queue.GetQueue();
        ASSERT_EQ(q->size(), 1u);
        EXPECT_EQ((*q)[0].pressure, 80);
        EXPECT_EQ((*q)[0].x, 10);
        EXPECT_EQ((*q)[0].y, 20);
        q->clear();
    }

    // A move is the new sample: no repeat on top of it.
    device::StylusMove(30, 40);
    q = r.queue.GetQueue();
    ASSERT_EQ(q->size(), 1u);
    EXPECT_EQ((*q)[0].x, 30);
    q->clear();

    device::StylusUp();
    q = r.queue.GetQueue();
    ASSERT_EQ(q->size(), 1u);
    // The release sample has pressure 0 and keeps the last position, (30, 40) from the move.
    EXPECT_EQ((*q)[0].pressure, 0);
    EXPECT_EQ((*q)[0].x, 30);
    EXPECT_EQ((*q)[0].y, 40);
    q->clear();
    EXPECT_TRUE(r.queue.GetQueue()->empty());
    EXPECT_FALSE(device::IsStylusDown());
}

TEST_F(DeviceInput, StylusCallsWhileUpPostNothing)
{
    RegisteredQueue r;
    // The stylus is up, so neither the move nor the release posts a sample.
    device::StylusMove(5, 5);
    device::StylusUp();
    EXPECT_TRUE(r.queue.GetQueue()->empty());
    // Pressure 0 would be a release; a touch is at least 1.
    device::StylusDown(5, 5, 0);
    EXPECT_EQ(r.queue.GetQueue()->at(0).pressure, 1);
}

TEST_F(DeviceInput, ResetLiftsTheStylusAndTheButtons)
{
    RegisteredQueue r;
    device::StylusDown(1, 1);
    device::SetButtons(0x3FF);
    // Clearing first means an empty queue afterwards shows that Reset posts no release and that
    // the stylus no longer repeats.
    r.queue.GetQueue()->clear();
    device::Reset();
    device::SetClockMode(device::ClockMode::Virtual);
    EXPECT_TRUE(r.queue.GetQueue()->empty());
    // A fresh CButtonMPI reads the device-wide button state, which Reset cleared.
    EXPECT_EQ(CButtonMPI().GetButtonState2().buttonState, 0u);
    // Registration belongs to the live queue and survives the reset.
    EXPECT_EQ(device::EventListenerCount(), 1u);
}

TEST_F(DeviceInput, ButtonWordAndTransition)
{
    CButtonMPI buttons;
    EXPECT_EQ(buttons.GetButtonState2().buttonState, 0u);
    // 1500 ms reads back as timeSec 1 and timeUSec 500000.
    device::AdvanceClock(1500);
    device::PressButtons(kButtonA | kButtonUp);
    tButtonData2 d = buttons.GetButtonState2();
    EXPECT_EQ(d.buttonState, 0x011u);
    // On the first read the transition equals the state, since nothing was down before.
    EXPECT_EQ(d.buttonTransition, 0x011u);
    EXPECT_EQ(d.timeSec, 1u);
    EXPECT_EQ(d.timeUSec, 500000u);
    device::ReleaseButtons(kButtonA);
    device::PressButtons(kButtonMenu);
    d = buttons.GetButtonState2();
    EXPECT_EQ(d.buttonState, 0x101u);
    // The state went from 0x011 to 0x101; the expected transition 0x100 holds only the newly
    // pressed bit, not the released one nor the one still held.
    EXPECT_EQ(d.buttonTransition, 0x100u);
    device::SetButtons(0xFFFFF);
    // The stored word keeps only the low twelve bits: 0xFFFFF reads back as 0xFFF.
    EXPECT_EQ(device::GetButtons(), 0xFFFu);
}

TEST_F(DeviceInput, ListenerLeavingDuringPostIsSafe)
{
    // A listener that unregisters and deletes the next one while being told.
    struct Killer : IEventListener {
        // Points at the owning unique_ptr so Notify can both unregister the queue and destroy it.
        std::unique_ptr<CTouchEventQueue>* victim = nullptr;
        tEventStatus Notify(const IEventMessage&) override
        {
            // A separate CEventMPI does the unregistering, so the test expects registrations to be
            // shared by every CEventMPI object.
            CEventMPI().UnregisterEventListener(victim->get());
            victim->reset();
            return kEventStatusOK;
        }
    } killer;
    auto victim = std::make_unique<CTouchEventQueue>();
    killer.victim = &victim;
    CEventMPI events;
    // The killer is registered first; the post must then not go on to notify the queue it has just
    // destroyed.
    events.RegisterEventListener(&killer);
    events.RegisterEventListener(victim.get());
    device::PostTouchEvent(1, 1, 1);
    EXPECT_EQ(victim, nullptr);
    events.UnregisterEventListener(&killer);
    // A count of 0 shows that the unregistering done inside Notify took effect.
    EXPECT_EQ(device::EventListenerCount(), 0u);
}

}  // namespace
