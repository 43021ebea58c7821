#pragma once
// Hosting of ActiveX controls in dialogs. A dialog template names the host window class
// "AtlAxWin" with the control's class id as the window text; the system's ATL library
// registers that class and creates the control inside it.
#include <windows.h>
#include <unknwn.h>

namespace kd {

// Starts COM for the user-interface thread and registers the host window class; must run
// before a host window is created (by a dialog from its template, or by hand). The first call
// does the work, on the thread that hosts the controls; later calls return its result. False
// when either step failed.
bool AfxEnableControlContainer();

// The control hosted in a host window (a new reference), or null.
IUnknown* AxGetControl(HWND host);

}  // namespace kd
