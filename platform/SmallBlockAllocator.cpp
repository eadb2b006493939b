/*
 * Backs Allocate and Free with a fixed pool of blocks, handed out from a stack of free slot
 * indices under a spin lock. The stack is filled lazily on first use, behind a double-checked
 * atomic flag. Pointers outside the pool are sent to malloc and free.
 */
#include "platform/SmallBlockAllocator.h"

#include <cstdlib>
#include <mutex>

namespace {
// constinit forces constant initialisation, so the pool is ready before any dynamic initialiser
// runs.
constinit CSmallBlockAllocator g_allocator;
}

void CSmallBlockAllocator::InitialiseOnce()
{
    if (initialised_.load(std::memory_order_acquire))
        return;
    std::lock_guard guard(lock_);
    // Checked again under the lock, in case another thread initialised first.
    if (initialised_.load(std::memory_order_relaxed))
        return;
    // The top of the stack is slot 4095, so the first pool allocation returns pool_ + 16 * 4095.
    for (uint32_t i = 0; i < kBlockCount; ++i)
        freeSlots_[i] = i;
    freeCount_ = kBlockCount;
    initialised_.store(true, std::memory_order_release);
}

void* CSmallBlockAllocator::Allocate(size_t size)
{
    InitialiseOnce();
    // Size 0 is served from the pool too.
    if (size <= kBlockSize) {
        std::lock_guard guard(lock_);
        if (freeCount_ > 0) {
            --freeCount_;
            return pool_ + kBlockSize * freeSlots_[freeCount_];
        }
    }
    return std::malloc(size);
}

void CSmallBlockAllocator::Free(void* pointer)
{
    const int slot = SlotOf(pointer);
    if (slot < 0) {
        std::free(pointer);
        return;
    }
    // Free skips InitialiseOnce, since a pool pointer can only have come from Allocate, which ran
    // it.
    std::lock_guard guard(lock_);
    // A full stack means a block was freed twice; pushing would overrun it.
    if (freeCount_ < kBlockCount)
        freeSlots_[freeCount_++] = static_cast<uint32_t>(slot);
}

bool CSmallBlockAllocator::IsPoolBlock(const void* pointer) const
{
    return SlotOf(pointer) >= 0;
}

int CSmallBlockAllocator::SlotOf(const void* pointer) const
{
    // Compared as integers: relational operators on unrelated pointers are
    // unspecified.
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const auto start = reinterpret_cast<uintptr_t>(pool_);
    // Subtracting before comparing keeps the test from overflowing at the end of the address
    // range.
    if (address < start || address - start >= kPoolSize)
        return -1;
    // Interior pointers map to the block holding them: pool_ + 37 gives slot 2.
    return static_cast<int>((address - start) / kBlockSize);
}

void* Allocate(size_t size)
{
    return g_allocator.Allocate(size);
}

void Free(void* pointer)
{
    g_allocator.Free(pointer);
}

CSmallBlockAllocator& SmallBlockAllocator()
{
    return g_allocator;
}
