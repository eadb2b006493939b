/*
 * Times a frame's churn of 1000 blocks allocated then all freed, through CSmallBlockAllocator at
 * 16 and 64 bytes and through malloc and free at 16 bytes. Each iteration frees everything it
 * allocated, and items processed is iterations times 1000, so rates read per block.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/SmallBlockAllocator.h"

namespace {

// A frame's worth of small objects made and dropped, the game's typical churn.
constexpr int kBlocks = 1000;

void BM_PoolSmallBlocks(benchmark::State& state)
{
    // Made before the timed loop, so the pool's construction is not measured.
    auto pool = std::make_unique<CSmallBlockAllocator>();
    std::vector<void*> blocks(kBlocks);
    for (auto _ : state) {
        for (void*& block : blocks)
            block = pool->Allocate(16);
        // Keeps the compiler from dropping the allocations as unused.
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            pool->Free(block);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_PoolSmallBlocks);

void BM_HeapSmallBlocks(benchmark::State& state)
{
    std::vector<void*> blocks(kBlocks);
    for (auto _ : state) {
        for (void*& block : blocks)
            block = std::malloc(16);
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            std::free(block);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_HeapSmallBlocks);

// Requests above 16 bytes pass through to the heap: the cost of the check.
void BM_PoolLargeBlocks(benchmark::State& state)
{
    auto pool = std::make_unique<CSmallBlockAllocator>();
    std::vector<void*> blocks(kBlocks);
    for (auto _ : state) {
        for (void*& block : blocks)
            block = pool->Allocate(64);
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            pool->Free(block);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_PoolLargeBlocks);

} // namespace
