#pragma once

class QObject;

namespace quenlith {

// The mouse wheel never changes a value: over a combo box (the entry fields included) or a
// spin box it is ignored unless the box's list is open (a combo box) or the box has the
// keyboard focus (a spin box). Installed once on the application; installing it again does
// nothing.
void guardValuesFromTheWheel();

// Whether the guard keeps `watched` from the wheel now.
bool wheelIsKeptFrom(const QObject* watched);

} // namespace quenlith
