#pragma once
// Resource numbers. The launcher uses exactly these.

#define IDR_MAINFRAME 136

#define IDS_SOCKETS_INIT_FAILED 103
#define IDS_CANNOT_CONNECT 130

#define IDD_UPGRADER_DIALOG 102
#define IDD_SPLASH 193
