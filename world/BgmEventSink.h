#pragma once

// Where the player character's music events go. The game hands the world
// one of these (its current music player behind it), so nothing in the
// world needs the game or the players.
class IBgmEventSink {
public:
    virtual void OnBgmEvent(int event, double value) = 0;

protected:
    ~IBgmEventSink() = default;
};

// The sink of the run, null when nobody listens; events then go nowhere.
void SetBgmEventSink(IBgmEventSink* sink);
IBgmEventSink* GetBgmEventSink();
