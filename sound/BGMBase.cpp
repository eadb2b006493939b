/*
 * Silent hooks for derived players; Play and Stop keep tune_, with 0 meaning none, around
 * StartTune and StopTune.
 */
#include "sound/BGMBase.h"

void CBGMBase::StartTune(int) {}
void CBGMBase::StopTune() {}
void CBGMBase::OnEvent(int, double) {}
void CBGMBase::Update() {}
const char* CBGMBase::GetName() const { return "CBGMBase"; }
bool CBGMBase::Init() { return true; }

void CBGMBase::Play(int tune) {
    if (tune == tune_) {
        return;
    }
    Stop();
    tune_ = tune;
    StartTune(tune);
}

void CBGMBase::Stop() {
    StopTune();
    tune_ = 0;
}
