#pragma once
// GDI+ for the whole process: started once, by the first image that needs it, under a process
// lock, and shut down when the last image object goes away. Image objects register themselves
// for their whole lifetime, loaded or not, so a shutdown never pulls GDI+ from under a load.
namespace kd::gdiplus {

void AddImageObject();
void RemoveImageObject();

// Starts GDI+ if it is not running; false when it cannot be started.
bool EnsureStarted();
bool IsStarted();

}  // namespace kd::gdiplus
