#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>

class CSurface;
class CNaviLabel;
class CReplayRecorder;

// The replays shown behind the title, the records screen and the demo
// backdrop, one after another in random order. While it runs the world reads
// the replay input source.
class CDemoPlay {
public:
    CDemoPlay();
    ~CDemoPlay();

    void Start();
    void Stop();
    bool IsRunning() const { return running_; }
    int32_t GetPhase() const { return phase_; }
    const std::string& GetCurrent() const { return current_; }

    // Advances and draws one frame; the caption, when given, names the
    // replay shown.
    void Draw(CSurface& target, CNaviLabel* caption);

    // A replay file of the base folder tree, other than the one just shown
    // and the ones that would not play, chosen uniformly at random; empty
    // when there is none.
    std::string PickNext() const;

private:
    // Loads the next playable replay; false when none is left.
    bool LoadNext();

    bool running_ = false;
    int32_t phase_ = 0;
    std::string current_;
    std::set<std::string> unplayable_;
    std::unique_ptr<CReplayRecorder> recorder_;
};

CDemoPlay& GetDemoPlay();
