#pragma once
// Resource numbers. The launcher uses exactly these.

#define IDR_MAINFRAME 136

#define IDS_SOCKETS_INIT_FAILED 103
#define IDS_CANNOT_CONNECT 130

#define IDD_UPGRADER_DIALOG 102
#define IDD_SPLASH 193
#define IDB_SPLASH_BG 194

// Main window skin (skin.rc). Bitmap 185 and PNG 185 are different resources.
#define IDB_BG 180
#define IDB_BTN_START_NORMAL 181
#define IDB_BTN_HOME_NORMAL 182
#define IDB_BTN_EXIT_HOVER 183
#define IDB_BTN_EXIT_NORMAL 184
#define IDB_BTN_REGISTER_PRESSED 185
#define IDB_BTN_HOME_PRESSED 186
#define IDB_BTN_REGISTER_HOVER 187
#define IDB_BTN_HOME_HOVER 188
#define IDB_BTN_REGISTER_NORMAL 189
#define IDB_BTN_START_PRESSED 190
#define IDB_BTN_START_HOVER 191

// PNG images, resource type "PNG".
#define IDB_COMBO_NORMAL 129
#define IDB_LANGUAGE_SELECTION 185
#define IDB_COMBO_HOVER 199
#define IDB_LIST_ITEM 200
#define IDB_LIST_SELECTED 201
#define IDB_COMBO_DROPPED 202

// Controls of dialog 102.
#define IDC_HOMEPAGE 1039
#define IDC_BANNER 1041
#define IDC_REGISTER 1043
#define IDC_EXIT 1044
#define IDC_GAMESTART 1045
#define IDC_LANGUAGE 1048
