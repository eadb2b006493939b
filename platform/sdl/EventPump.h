#pragma once

class CWindow;

// Takes every pending system event without waiting: key events feed the
// keyboard state, window events go through the hook chain of the window
// they belong to. A request to quit the whole program goes to quitTarget
// as a close request.
void DispatchPendingEvents(CWindow& quitTarget);
