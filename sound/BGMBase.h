#pragma once

// A background music player. This base class is the silent player: every
// tune request is accepted and nothing sounds. The MIDI and user-list
// players derive from it.
class CBGMBase {
public:
    CBGMBase() = default;
    CBGMBase(const CBGMBase&) = delete;
    CBGMBase& operator=(const CBGMBase&) = delete;

    virtual void StartTune(int tune);
    virtual void StopTune();
    // Events from the player character that some players turn into sound.
    virtual void OnEvent(int event, double value);
    virtual void Update();
    virtual const char* GetName() const;
    // True when the player is usable; the owner discards one that is not.
    virtual bool Init();
    virtual ~CBGMBase() = default;

    // Asking for the tune that is already current never restarts it.
    void Play(int tune);
    void Stop();
    int GetTune() const { return tune_; }

private:
    int tune_ = 0;
};
