// Searches for held keys that clear a stage: best-first over short key
// macros (runs, jumps of the four heights with steering, breath), keeping one
// attempt per coarse player position and banana count, guided by the walking
// distance to the nearest banana left. Writes the found key script.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "assets/stagec/lib/Collections.h"
#include "assets/stagec/lib/KeyScript.h"
#include "assets/stagec/lib/StageRun.h"
#include "assets/stagec/lib/StageSource.h"
#include "data/ChunkFile.h"
#include "world/Banana.h"
#include "world/ClassList.h"
#include "world/Hobun.h"
#include "world/World.h"

using namespace key_script;

namespace {

// One stretch of the same held keys for a number of frames.
struct Run {
    uint8_t keys;
    int frames;
};
// A macro: fixed runs, then optionally the steer keys until the player stands.
struct Macro {
    std::vector<Run> runs;
    // When set, steer is held after the runs until the player stands again, for at most 240
    // frames.
    bool untilLanded = false;
    uint8_t steer = 0;
};

// Builds 40 macros in the same order each call: per direction four walks (6 and 16 frames, 8 with
// down, a 2-frame tap then 10 idle), one 12-frame idle, for each jump hold of 1, 10, 30 or 70
// frames seven jumps (no run-up with three steers, and after an 8- or 3-frame run-up per
// direction), and three with kAttack.
std::vector<Macro> Macros() {
    std::vector<Macro> macros;
    for (uint8_t dir : {kLeft, kRight}) {
        macros.push_back({{{dir, 6}}});
        macros.push_back({{{dir, 16}}});
        macros.push_back({{{static_cast<uint8_t>(dir | kDown), 8}}});
        macros.push_back({{{dir, 2}, {0, 10}}});
    }
    macros.push_back({{{0, 12}}});
    for (int charge : {1, 10, 30, 70}) {
        for (uint8_t steer : {uint8_t(0), kLeft, kRight}) macros.push_back({{{kJump, charge}}, true, steer});
        for (uint8_t dir : {kLeft, kRight}) {
            macros.push_back({{{dir, 8}, {static_cast<uint8_t>(dir | kJump), charge}}, true, dir});
            macros.push_back({{{dir, 3}, {static_cast<uint8_t>(dir | kJump), charge}}, true, 0});
        }
    }
    macros.push_back({{{kAttack, 2}, {0, 12}}});
    macros.push_back({{{kAttack, 45}, {0, 12}}});
    macros.push_back({{{kUp, 1}, {kAttack, 2}, {0, 12}}});
    return macros;
}

// Used both to end an untilLanded macro and as part of a visited place, so the same spot standing
// and in the air are two places.
bool Standing(const CHobun* hobun) {
    const int state = hobun->GetState();
    return state == 0 || state == 1 || state == 2 || state == 12 || state == 13;
}

struct Node {
    std::vector<uint8_t> held;
    double score = 0;
};
// priority_queue puts first what its comparator ranks largest, so comparing with > leaves the
// lowest score on top.
struct ByScore {
    bool operator()(const Node* a, const Node* b) const { return a->score > b->score; }
};

class Search {
public:
    Search(const ChunkFile& collection, int stage) : collection_(collection), stage_(stage) {}

    // Each attempt replays the node's whole key list on a fresh StageRun before applying a macro,
    // so its cost grows with the path's length. The budget counts attempts but is checked only
    // between nodes, so up to 39 more can run. nodes_ owns every node while open holds raw
    // pointers, so nodes live as long as the Search.
    bool Find(std::vector<uint8_t>& result, int budget) {
        std::priority_queue<Node*, std::vector<Node*>, ByScore> open;
        auto* root = new Node{};
        open.push(root);
        nodes_.emplace_back(root);
        const std::vector<Macro> macros = Macros();
        int evaluations = 0;
        while (!open.empty() && evaluations < budget) {
            Node* node = open.top();
            open.pop();
            for (const Macro& macro : macros) {
                ++evaluations;
                StageRun run(collection_, stage_);
                for (uint8_t keys : node->held) run.Frame(keys);
                std::vector<uint8_t> held = node->held;
                // Attempts that end in a miss are dropped; a clear returns before Visit.
                if (!Apply(run, macro, held)) continue;
                if (run.Cleared()) {
                    result = held;
                    std::fprintf(stderr, "cleared after %d tries, %zu frames\n", evaluations, held.size());
                    return true;
                }
                double score = 0;
                if (!Visit(run, held.size(), score)) continue;
                auto* child = new Node{std::move(held), score};
                nodes_.emplace_back(child);
                open.push(child);
            }
        }
        std::fprintf(stderr, "no clear in %d tries (%zu places)\n", evaluations, seen_.size());
        return false;
    }

private:
    // False when the player missed on the way.
    static bool Apply(StageRun& run, const Macro& macro, std::vector<uint8_t>& held) {
        // Every frame is recorded in held, the one that missed or cleared included; returning
        // false stops the macro at either.
        auto frame = [&](uint8_t keys) {
            run.Frame(keys);
            held.push_back(keys);
            return !run.Missed() && !run.Cleared();
        };
        for (const Run& r : macro.runs)
            for (int i = 0; i < r.frames; ++i)
                if (!frame(r.keys)) return !run.Missed();
        if (macro.untilLanded) {
            const auto* hobun = dynamic_cast<const CHobun*>(run.World().GetPlayer());
            // Landing is tested only from the fourth steer frame (i > 2), giving a jump time to
            // leave the ground.
            for (int i = 0; i < 240 && hobun != nullptr; ++i) {
                if (!frame(macro.steer)) return !run.Missed();
                if (i > 2 && Standing(hobun)) break;
            }
        }
        return !run.Missed();
    }

    // Scores a new place; false for a place already reached.
    bool Visit(StageRun& run, size_t frames, double& score) {
        CWorld& world = run.World();
        const auto* hobun = dynamic_cast<const CHobun*>(world.GetPlayer());
        if (hobun == nullptr) return false;
        float x = 0, y = 0;
        hobun->GetPos(x, y);
        // A place is the 8-unit cell, floored so x = -3 gives -1 rather than 0, with bananas
        // collected, standing, and rounded horizontal speed; only the first attempt to reach a
        // place is kept.
        const auto key = std::make_tuple(static_cast<int>(std::floor(x / 8)), static_cast<int>(std::floor(y / 8)),
                                         world.GetCollected(), Standing(hobun) ? 1 : 0,
                                         static_cast<int>(std::lround(hobun->GetVx())));
        if (!seen_.insert(key).second) return false;
        // Lower is better and one banana outweighs 50 steps: 2 bananas, 5 steps and 300 frames
        // score -4000 + 200 + 3 = -3797.
        score = -2000.0 * world.GetCollected() + 40.0 * Distance(world, x, y) + 0.01 * frames;
        return true;
    }

    // Steps through open cells (8 ways) from the player's cell to the nearest
    // banana left.
    static int Distance(CWorld& world, float x, float y) {
        const int w = world.GetWidth(), h = world.GetHeight();
        std::vector<int> dist(static_cast<size_t>(w * h), -1);
        std::deque<int> queue;
        const CObjectList& bananas = ClassList(kClassBanana);
        for (size_t i = 0; i < bananas.Size(); ++i) {
            const CGameObject* banana = bananas.At(i);
            if (banana == nullptr || !banana->IsAlive()) continue;
            float bx = 0, by = 0;
            banana->GetPos(bx, by);
            const int cx = static_cast<int>(bx) / 32, cy = static_cast<int>(by) / 32;
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            dist[cy * w + cx] = 0;
            queue.push_back(cy * w + cx);
        }
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            const int cx = at % w, cy = at / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || dist[ny * w + nx] >= 0) continue;
                    if (world.HitTest(nx, ny, 1 | 2 | 4 | 8 | 16) && (dx != 0 || dy != 0)) continue;
                    dist[ny * w + nx] = dist[at] + 1;
                    queue.push_back(ny * w + nx);
                }
        }
        // Clamped so a player past an edge reads the edge cell.
        const int px = std::clamp(static_cast<int>(x) / 32, 0, w - 1), py = std::clamp(static_cast<int>(y) / 32, 0, h - 1);
        const int d = dist[py * w + px];
        return d < 0 ? 999 : d;
    }

    const ChunkFile& collection_;
    int stage_;
    // One set for the whole search: a place reached through any node is refused to every later
    // one.
    std::set<std::tuple<int, int, int, int, int>> seen_;
    std::vector<std::unique_ptr<Node>> nodes_;
};

} // namespace

// Exit 2 for bad usage or a collection index out of range, 1 for a compile error or no clear
// within the budget; only a clear writes the script, replacing any earlier file.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: hz_stagesearch STAGES_FOLDER REPLAYS_FOLDER COLLECTION STAGE [BUDGET]\n");
        return 2;
    }
    const std::string stages = argv[1], replays = argv[2];
    const int collection = std::atoi(argv[3]), stage = std::atoi(argv[4]);
    const int budget = argc > 5 ? std::atoi(argv[5]) : 20000;
    if (collection < 0 || static_cast<size_t>(collection) >= collections::Names().size()) return 2;
    ChunkFile file;
    std::string error;
    if (!stage_source::Compile(stages + "/" + collections::Names()[collection], collections::LegendFile(stages), file,
                               error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Search search(file, stage);
    std::vector<uint8_t> held;
    if (!search.Find(held, budget)) return 1;
    std::ofstream(collections::ScriptFile(replays, collection, stage)) << Format(held) << "\n";
    return 0;
}
