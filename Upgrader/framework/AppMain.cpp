// Process entry point of the launcher.
#include <windows.h>

#include "framework/WinApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR argumentTail, int) {
  return kd::RunApplication(instance, argumentTail);
}
