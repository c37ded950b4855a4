/*
 * Checks where and when posted handlers run under two threading types, and that the factory throws
 * for a type it does not know. With a thread of its own the layer runs handlers without further
 * calls once started; polled, it holds them until Poll, which returns how many it ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AsynchronousServicesLayer.h"

using HalvornAsynchronous::AsynchronousServicesLayer;

// Type 0 runs what is posted on a thread of its own between Start and Stop.
TEST(AsynchronousServicesLayer, OwnThreadRunsHandlersUntilStopped) {
  auto layer = AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
      HalvornAsynchronous::THREADING_TYPE_OWN_THREAD, nullptr);
  layer->Start();
  std::atomic<bool> ran{false};
  std::thread::id where;
  layer->Post([&] {
    where = std::this_thread::get_id();
    // Set after the id is stored: whoever sees this atomic as true also sees the finished write to
    // where.
    ran = true;
  });
  // Gives the handler up to 200 times 5 ms, one second, and goes on as soon as it has run.
  for (int i = 0; i < 200 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(ran);
  EXPECT_NE(where, std::this_thread::get_id());
  EXPECT_EQ(layer->Poll(), 0u) << "a threaded layer is never polled";
  layer->Stop();
  EXPECT_FALSE(layer->IsRunning());
}

// Type 3 runs handlers only inside Poll, on the caller's thread, started or not.
TEST(AsynchronousServicesLayer, PolledLayerRunsHandlersInPoll) {
  auto layer = AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
      HalvornAsynchronous::THREADING_TYPE_POLLED, nullptr);
  int ran = 0;
  layer->Post([&] { ++ran; });
  layer->Post([&] { ++ran; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(layer->Poll(), 2u);
  EXPECT_EQ(ran, 2);
  layer->Post([&] { ++ran; });
  EXPECT_EQ(layer->Poll(), 1u);
  EXPECT_EQ(ran, 3);
}

TEST(AsynchronousServicesLayer, RefusesUnknownThreadingTypes) {
  EXPECT_THROW(AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
                   static_cast<HalvornAsynchronous::THREADING_TYPE>(1), nullptr),
               std::invalid_argument);
}
