#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

// A pool of 4096 blocks of 16 bytes for the game's many tiny objects; larger
// requests, and small ones once the pool is used up, go to the C heap.
// Constant-initialised so the process-wide instance is usable before any
// static constructor runs (it serves the global operator new).
class CSmallBlockAllocator {
public:
    static constexpr size_t kBlockSize = 16;
    static constexpr uint32_t kBlockCount = 4096;
    static constexpr size_t kPoolSize = kBlockSize * kBlockCount;

    constexpr CSmallBlockAllocator() = default;
    CSmallBlockAllocator(const CSmallBlockAllocator&) = delete;
    CSmallBlockAllocator& operator=(const CSmallBlockAllocator&) = delete;

    // Null only when the C heap is exhausted.
    void* Allocate(size_t size);
    // Null and foreign pointers go to the C heap's free.
    void Free(void* pointer);
    bool IsPoolBlock(const void* pointer) const;
    // The slot a pool block occupies; -1 for anything else.
    int SlotOf(const void* pointer) const;

private:
    void InitialiseOnce();

    // std::mutex cannot be constant-initialised everywhere (MinGW's cannot);
    // the lock is only ever held for a few instructions.
    class CSpinLock {
    public:
        void lock()
        {
            while (flag_.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        void unlock() { flag_.clear(std::memory_order_release); }

    private:
        std::atomic_flag flag_;
    };

    alignas(16) unsigned char pool_[kPoolSize] = {};
    uint32_t freeSlots_[kBlockCount] = {};
    uint32_t freeCount_ = 0;
    CSpinLock lock_;
    std::atomic<bool> initialised_ = false;
};

// The game program's allocation functions (the global operator new and
// delete are routed here when the program links the replacement).
void* Allocate(size_t size);
void Free(void* pointer);
// The process-wide pool behind Allocate and Free.
CSmallBlockAllocator& SmallBlockAllocator();
