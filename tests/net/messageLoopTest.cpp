// The message loop and its nested pumps on a thread's own queue: which messages each pump takes, and
// that none but the message loop takes WM_QUIT, so that the loop still ends with its exit code.
#include "net/messageLoop.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/win32Handles.h"

namespace {

constexpr UINT First = WM_APP + 1;
constexpr UINT Second = WM_APP + 2;
constexpr UINT Third = WM_APP + 3;

std::vector<UINT> Delivered;

void record(MSG& message) { Delivered.push_back(message.message); }

void post(UINT message) { ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), message, 0, 0)); }

// The next message in the queue, left there; 0 when the queue is empty.
UINT nextWaiting() {
  MSG message;
  return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) ? message.message : 0;
}

class MessageLoop : public testing::Test {
 protected:
  void SetUp() override {
    // The first look makes the thread's queue, so that messages can be posted to it.
    nextWaiting();
    Delivered.clear();
  }
  void TearDown() override {
    // Nothing one test leaves, a WM_QUIT included, reaches the next.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
};

// A thread that sets `event` after `milliseconds`, or at once when `hurry` is set first, having
// posted `message` (when not 0) to the thread `postTo` a moment before.
struct LaterSetter {
  HANDLE event;
  DWORD milliseconds;
  DWORD postTo;
  UINT message;
  HANDLE hurry = nullptr;
};

DWORD WINAPI setLater(LPVOID parameter) {
  const auto& setter = *static_cast<const LaterSetter*>(parameter);
  if (setter.message) {
    PostThreadMessageW(setter.postTo, setter.message, 0, 0);
    Sleep(200);
  }
  if (setter.hurry) {
    WaitForSingleObject(setter.hurry, setter.milliseconds);
  } else {
    Sleep(setter.milliseconds);
  }
  SetEvent(setter.event);
  return 0;
}

TEST_F(MessageLoop, TheLoopDeliversInOrderAndEndsWithTheQuitCode) {
  post(First);
  post(Second);
  PostQuitMessage(7);
  EXPECT_EQ(runMessageLoop(record), 7);
  EXPECT_EQ(Delivered, (std::vector<UINT>{First, Second}));
}

TEST_F(MessageLoop, WaitingMessagesAreDeliveredUntilTheQueueIsEmpty) {
  post(First);
  post(Second);
  EXPECT_TRUE(deliverWaitingMessages(record));
  EXPECT_EQ(Delivered, (std::vector<UINT>{First, Second}));
  EXPECT_EQ(nextWaiting(), 0u);
}

TEST_F(MessageLoop, ANestedPumpLeavesTheQuitForTheLoop) {
  post(First);
  PostQuitMessage(3);
  EXPECT_FALSE(deliverWaitingMessages(record));
  EXPECT_EQ(Delivered, (std::vector<UINT>{First}));
  EXPECT_EQ(nextWaiting(), static_cast<UINT>(WM_QUIT));
  // A second turn takes nothing, and the loop still ends with the code.
  EXPECT_FALSE(deliverWaitingMessages(record));
  EXPECT_EQ(runMessageLoop(record), 3);
  EXPECT_EQ(Delivered, (std::vector<UINT>{First}));
}

TEST_F(MessageLoop, ATurnTakesNoMoreThanItsBound) {
  post(First);
  post(Second);
  post(Third);
  EXPECT_TRUE(deliverWaitingMessages(record, 2));
  EXPECT_EQ(Delivered, (std::vector<UINT>{First, Second}));
  EXPECT_EQ(nextWaiting(), Third);
}

TEST_F(MessageLoop, PendingMessagesAreTakenButTheQuitStays) {
  post(First);
  post(Second);
  PostQuitMessage(5);
  processPendingMessages();
  EXPECT_EQ(nextWaiting(), static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(runMessageLoop(record), 5);
  EXPECT_TRUE(Delivered.empty());
}

TEST_F(MessageLoop, PendingMessagesAreBoundedPerCall) {
  for (int k = 0; k < 1001; ++k) post(First);
  processPendingMessages();
  EXPECT_EQ(nextWaiting(), First);
  processPendingMessages();
  EXPECT_EQ(nextWaiting(), 0u);
}

TEST_F(MessageLoop, ServingSentMessagesAndRepaintsLeavesPostedOnesQueued) {
  post(First);
  PostQuitMessage(2);
  serveSentMessages();
  serveSentMessagesAndRepaints(64);
  EXPECT_EQ(nextWaiting(), First);
  EXPECT_EQ(runMessageLoop(record), 2);
  EXPECT_EQ(Delivered, (std::vector<UINT>{First}));
}

TEST_F(MessageLoop, AWaitReturnsOnceItsHandleIsSignalled) {
  KernelHandle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  ASSERT_TRUE(event);
  const HANDLE handles[] = {event.get()};
  EXPECT_TRUE(waitDelivering(handles, 1, record));
  EXPECT_TRUE(waitServingSentMessages(handles, 1));
}

TEST_F(MessageLoop, AWaitDeliversWhatComesMeanwhile) {
  KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  LaterSetter setter{event.get(), 0, GetCurrentThreadId(), Second};
  KernelHandle thread(CreateThread(nullptr, 0, setLater, &setter, 0, nullptr));
  ASSERT_TRUE(thread);
  const HANDLE handles[] = {event.get()};
  EXPECT_TRUE(waitDelivering(handles, 1, record));
  WaitForSingleObject(thread.get(), INFINITE);
  EXPECT_EQ(Delivered, (std::vector<UINT>{Second}));
}

TEST_F(MessageLoop, AWaitEndsWhenTheLoopIsToEnd) {
  KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  KernelHandle hurry(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(hurry);
  // Should the quit not end the wait, the event does, later, and the wait says so.
  LaterSetter setter{event.get(), 5000, 0, 0, hurry.get()};
  KernelHandle thread(CreateThread(nullptr, 0, setLater, &setter, 0, nullptr));
  ASSERT_TRUE(thread);
  post(First);
  PostQuitMessage(4);
  const HANDLE handles[] = {event.get()};
  EXPECT_FALSE(waitDelivering(handles, 1, record));
  EXPECT_EQ(Delivered, (std::vector<UINT>{First}));
  EXPECT_EQ(runMessageLoop(record), 4);
  SetEvent(hurry.get());
  WaitForSingleObject(thread.get(), INFINITE);
}

TEST_F(MessageLoop, AWaitServingSentMessagesTakesNothingPosted) {
  KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  LaterSetter setter{event.get(), 100, 0, 0};
  KernelHandle thread(CreateThread(nullptr, 0, setLater, &setter, 0, nullptr));
  ASSERT_TRUE(thread);
  post(First);
  const HANDLE handles[] = {event.get()};
  EXPECT_TRUE(waitServingSentMessages(handles, 1));
  EXPECT_EQ(nextWaiting(), First);
  WaitForSingleObject(thread.get(), INFINITE);
}

}  // namespace
