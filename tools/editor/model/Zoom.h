#pragma once

// The zoom steps of the map view and the palette, in percent.
namespace zoom {

constexpr int kSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};
constexpr int kDefault = 100;

// The next step up (direction > 0) or down from percent, kept in range.
int Step(int percent, int direction);
// The size of a 32-pixel chip at that zoom.
int CellSize(int percent);

} // namespace zoom
