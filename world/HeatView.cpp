#include "world/HeatView.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/Surface.h"

void HeatSources::Clear()
{
    x.clear();
    y.clear();
    sign.clear();
}

void HeatSources::Add(float px, float py, float s)
{
    x.push_back(px);
    y.push_back(py);
    sign.push_back(s);
}

bool HeatSources::SameBits(const HeatSources& other) const
{
    const auto same = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
    };
    return same(x, other.x) && same(y, other.y) && same(sign, other.sign);
}

uint32_t HeatBandColour(float t)
{
    if (t > 1.0f / 256) return 0x008080;
    if (t > 1.0f / 4096) return 0x00FFFF;
    if (t >= -1.0f / 4096) return 0x000000;
    if (t >= -1.0f / 256) return 0xFF0000;
    return 0x800000;
}

namespace {

// Whole numbers small enough that column - x stays exact.
bool WholeX(float x) { return std::fabs(x) < 16777216.0f && x == std::trunc(x); }

// Beyond this many dx2 values a shared run costs more than it saves.
constexpr int kLongestSharedRun = 1 << 16;

std::vector<int> DistinctWholeX(const HeatSources& sources)
{
    std::vector<int> xs;
    for (float x : sources.x) {
        if (!WholeX(x)) return {};
        xs.push_back(static_cast<int>(x));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

float Dx2(float sourceX, float px)
{
    const float dx = sourceX - px;
    return dx * dx;
}

// A source's term for pixel column c is 1 / (dx2[start + c - first] + dy2),
// dy2 that of its map row, so the sources of one map row whose dx2 runs
// overlap share their divisions. While the map x of the pixel columns
// (column + offsetX) rounds alike, dx2 depends only on column - source x and
// all sources with whole-numbered x read one run; otherwise each source keeps
// a run of its own.
class HeatPlan {
public:
    // Plans columns first.. as far as one run serves, at least one column.
    HeatPlan(const HeatSources& sources, const std::vector<float>& px, int first) : sources_(sources), first_(first)
    {
        const std::vector<int> xs = DistinctWholeX(sources);
        const int columns = static_cast<int>(px.size());
        if (!xs.empty() && xs.back() - xs.front() + columns - first <= kLongestSharedRun) ShareRun(xs, px);
        else RunPerSource(px);
        GroupRows();
    }

    int End() const { return first_ + static_cast<int>(length_); }

    // The sums of one pixel row into sums[0..End() - first).
    void Sum(float py, const HeatKernels& kernels, float* sums)
    {
        for (const Group& g : groups_) {
            const float dy = g.y - py;
            const float dy2 = dy * dy;
            for (const Run& r : g.runs)
                kernels.inverseSquares(terms_.data() + r.termStart, dx2_.data() + r.dx2Start, r.length, dy2);
        }
        kernels.sumTerms(sums, length_, termRows_.data(), sources_.sign.data(), sources_.Size());
    }

private:
    struct Run {
        size_t dx2Start, termStart, length;
    };
    struct Group {
        float y;
        std::vector<Run> runs;
    };

    void ShareRun(const std::vector<int>& xs, const std::vector<float>& px);
    void RunPerSource(const std::vector<float>& px);
    void GroupRows();

    const HeatSources& sources_;
    int first_;
    size_t length_ = 0;
    std::vector<float> dx2_;
    std::vector<size_t> dx2Start_; // per source
    std::vector<Group> groups_;
    std::vector<float> terms_;
    std::vector<const float*> termRows_; // per source
};

// dx2 indexed by column - x, column by column until a column would give a
// value different from one already met.
void HeatPlan::ShareRun(const std::vector<int>& xs, const std::vector<float>& px)
{
    const int columns = static_cast<int>(px.size());
    const int base = first_ - xs.back();
    dx2_.assign(static_cast<size_t>(columns - 1 - xs.front() - base + 1), 0.0f);
    std::vector<uint8_t> known(dx2_.size(), 0);
    int c = first_;
    for (; c < columns; ++c) {
        const auto slot = [&](int x) { return static_cast<size_t>(c - x - base); };
        const auto value = [&](int x) { return Dx2(static_cast<float>(x), px[static_cast<size_t>(c)]); };
        const bool differs = std::any_of(xs.begin(), xs.end(), [&](int x) {
            return known[slot(x)] && std::bit_cast<uint32_t>(dx2_[slot(x)]) != std::bit_cast<uint32_t>(value(x));
        });
        if (differs) break;
        for (int x : xs) {
            dx2_[slot(x)] = value(x);
            known[slot(x)] = 1;
        }
    }
    length_ = static_cast<size_t>(c - first_);
    dx2Start_.clear();
    for (float x : sources_.x) dx2Start_.push_back(static_cast<size_t>(first_ - static_cast<int>(x) - base));
}

void HeatPlan::RunPerSource(const std::vector<float>& px)
{
    length_ = px.size() - static_cast<size_t>(first_);
    dx2_.resize(sources_.Size() * length_);
    dx2Start_.resize(sources_.Size());
    for (size_t i = 0; i < sources_.Size(); ++i) {
        dx2Start_[i] = i * length_;
        for (size_t k = 0; k < length_; ++k) dx2_[i * length_ + k] = Dx2(sources_.x[i], px[first_ + k]);
    }
}

// Sources of one map row share dy; their dx2 runs merge where they overlap
// or touch, so each term of a pixel row is divided once.
void HeatPlan::GroupRows()
{
    std::unordered_map<uint32_t, size_t> groupOf;
    std::vector<std::vector<size_t>> members;
    for (size_t i = 0; i < sources_.Size(); ++i) {
        const auto [it, added] = groupOf.try_emplace(std::bit_cast<uint32_t>(sources_.y[i]), members.size());
        if (added) {
            members.emplace_back();
            groups_.push_back({sources_.y[i], {}});
        }
        members[it->second].push_back(i);
    }
    std::vector<size_t> termOffset(sources_.Size());
    size_t termCount = 0;
    for (size_t g = 0; g < groups_.size(); ++g) {
        std::vector<size_t>& m = members[g];
        std::sort(m.begin(), m.end(), [this](size_t a, size_t b) { return dx2Start_[a] < dx2Start_[b]; });
        std::vector<Run>& runs = groups_[g].runs;
        for (size_t i : m) {
            const size_t start = dx2Start_[i];
            if (runs.empty() || start > runs.back().dx2Start + runs.back().length) runs.push_back({start, termCount, 0});
            Run& r = runs.back();
            const size_t end = std::max(r.dx2Start + r.length, start + length_);
            termCount += end - (r.dx2Start + r.length);
            r.length = end - r.dx2Start;
            termOffset[i] = r.termStart + (start - r.dx2Start);
        }
    }
    terms_.assign(termCount, 0.0f);
    termRows_.resize(sources_.Size());
    for (size_t i = 0; i < sources_.Size(); ++i) termRows_[i] = terms_.data() + termOffset[i];
}

} // namespace

void SumHeatRows(const HeatSources& sources, float offsetX, float offsetY, int columns, int rows,
                 const HeatKernels& kernels, const HeatRowUse& use)
{
    std::vector<float> px(static_cast<size_t>(std::max(columns, 0)));
    for (size_t c = 0; c < px.size(); ++c) px[c] = static_cast<float>(c) + offsetX;
    std::vector<float> sums(px.size());
    for (int first = 0; first < columns;) {
        HeatPlan plan(sources, px, first);
        for (int row = 0; row < rows; ++row) {
            plan.Sum(static_cast<float>(row) + offsetY, kernels, sums.data());
            use(row, first, sums.data(), static_cast<size_t>(plan.End() - first));
        }
        first = plan.End();
    }
}

void DrawHeatView(const HeatSources& sources, float offsetX, float offsetY, CSurface& target, int columns, int rows,
                  const HeatKernels& kernels)
{
    SumHeatRows(sources, offsetX, offsetY, columns, rows, kernels,
                [&](int row, int first, const float* sums, size_t count) {
                    kernels.bands(target.Row(row) + first, sums, count);
                });
}
