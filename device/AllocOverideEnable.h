#pragma once
// The platform switch a title throws once, with no argument, at the start of
// its Enter, before it allocates anything of its own. What it switches is the
// platform's business; the stand-in counts the calls (device/DeviceControl.h).

void AllocOverideEnable();
