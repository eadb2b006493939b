#include "platform/SmallBlockAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class SmallBlockAllocatorTest : public ::testing::Test {
protected:
    // Each test gets its own pool; the process-wide one is in use by others.
    std::unique_ptr<CSmallBlockAllocator> pool_ = std::make_unique<CSmallBlockAllocator>();

    std::vector<void*> TakeAllSlots()
    {
        std::vector<void*> blocks;
        for (uint32_t i = 0; i < CSmallBlockAllocator::kBlockCount; ++i)
            blocks.push_back(pool_->Allocate(16));
        return blocks;
    }
};

TEST_F(SmallBlockAllocatorTest, FirstBlocksComeFromTheTopSlotDownwards)
{
    void* a = pool_->Allocate(1);
    void* b = pool_->Allocate(16);
    void* c = pool_->Allocate(0);
    EXPECT_EQ(pool_->SlotOf(a), 4095);
    EXPECT_EQ(pool_->SlotOf(b), 4094);
    EXPECT_EQ(pool_->SlotOf(c), 4093);
    EXPECT_EQ(static_cast<char*>(a) - static_cast<char*>(b), 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    pool_->Free(c);
    pool_->Free(b);
    pool_->Free(a);
}

TEST_F(SmallBlockAllocatorTest, LargerRequestsComeFromTheHeap)
{
    void* block = pool_->Allocate(17);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(pool_->IsPoolBlock(block));
    pool_->Free(block);
    // The heap request took no slot: the next small block is still the top one.
    void* small = pool_->Allocate(4);
    EXPECT_EQ(pool_->SlotOf(small), 4095);
    pool_->Free(small);
}

TEST_F(SmallBlockAllocatorTest, FreedSlotIsReusedAtOnce)
{
    void* a = pool_->Allocate(8);
    void* b = pool_->Allocate(8);
    pool_->Free(a);
    EXPECT_EQ(pool_->Allocate(12), a);
    pool_->Free(b);
    EXPECT_EQ(pool_->Allocate(16), b);
}

TEST_F(SmallBlockAllocatorTest, ExhaustedPoolFallsBackToTheHeapAndFreeReturnsThereToo)
{
    std::vector<void*> blocks = TakeAllSlots();
    EXPECT_EQ(pool_->SlotOf(blocks.back()), 0);

    void* overflow = pool_->Allocate(16);
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(pool_->IsPoolBlock(overflow));
    pool_->Free(overflow); // must reach free(), not the slot stack

    // The slot stack is still empty: freeing the heap block added no slot.
    void* again = pool_->Allocate(16);
    EXPECT_FALSE(pool_->IsPoolBlock(again));
    pool_->Free(again);

    pool_->Free(blocks[100]);
    EXPECT_EQ(pool_->Allocate(16), blocks[100]);
    for (void* block : blocks)
        pool_->Free(block);
}

TEST_F(SmallBlockAllocatorTest, FreeingNullIsHarmless)
{
    pool_->Free(nullptr);
    EXPECT_EQ(pool_->SlotOf(pool_->Allocate(1)), 4095);
}

TEST_F(SmallBlockAllocatorTest, DoubleFreeCannotOverrunTheSlotStack)
{
    void* a = pool_->Allocate(1);
    pool_->Free(a);
    pool_->Free(a);
    pool_->Free(a);
    // Every slot is handed out exactly once, then the heap takes over.
    std::vector<void*> blocks = TakeAllSlots();
    std::set<void*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), CSmallBlockAllocator::kBlockCount);
    for (void* block : blocks)
        EXPECT_TRUE(pool_->IsPoolBlock(block));
    void* overflow = pool_->Allocate(1);
    EXPECT_FALSE(pool_->IsPoolBlock(overflow));
    pool_->Free(overflow);
}

TEST(SmallBlockAllocatorProcessWide, ServesAllocateAndFree)
{
    void* block = Allocate(16);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(SmallBlockAllocator().IsPoolBlock(block));
    Free(block);
    void* big = Allocate(1000);
    EXPECT_FALSE(SmallBlockAllocator().IsPoolBlock(big));
    Free(big);
}

} // namespace
