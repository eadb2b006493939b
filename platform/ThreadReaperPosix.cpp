#include "platform/ThreadReaper.h"

#include <pthread.h>
#include <sched.h>

// Linux's batch class: a fair share of the processor, but no preemption of
// other threads on waking.
void CThreadReaper::MoveCallingThreadToBackground() {
#ifdef SCHED_BATCH
    const sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
#endif
}
