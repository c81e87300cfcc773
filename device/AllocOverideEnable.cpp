/*
 * Counts every call to AllocOverideEnable with a relaxed atomic; device code reads the count and
 * resets it to zero.
 */
#include "device/AllocOverideEnable.h"

#include "device/DeviceControl.h"

#include <atomic>

namespace {

std::atomic<uint32_t> g_calls{0};

}  // namespace

void AllocOverideEnable()
{
    g_calls.fetch_add(1, std::memory_order_relaxed);
}

namespace device {

uint32_t AllocOverideEnableCount()
{
    return g_calls.load(std::memory_order_relaxed);
}

void ResetAllocOveride()
{
    g_calls.store(0, std::memory_order_relaxed);
}

}  // namespace device
