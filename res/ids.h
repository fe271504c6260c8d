// Identifiers shared by the resource set and the code: resources, menu commands,
// controls and help panels. Control ids are unique only within their dialog.
#pragma once

// Resources.
#define IDD_MAIN 256
#define IDD_ABOUT 257
#define IDH_TABLE 1
#define IDD_FIND 300
#define IDD_GOTO 301
#define IDP_GENERAL 100
#define IDP_FIND 110
#define IDP_GOTO 111

// Menu commands.
#define IDM_FILE 256
#define IDM_EXIT 257
#define IDM_HELP 258
#define IDM_HELPINDEX 259
#define IDM_HELPGENERAL 260
#define IDM_HELPUSING 261
#define IDM_PRODUCTINFO 262
#define IDM_OPEN 263
#define IDM_BROWSE 264
#define IDM_EDIT 266

// Commands of the list's context menu (a pop-up menu built in code, not a resource).
#define IDM_LIST_COPY 270
#define IDM_LIST_FIND 271
#define IDM_LIST_FINDNEXT 272
#define IDM_LIST_GOTO 273

// Main dialog controls.
#define IDC_FILENAME 1000
#define IDC_BROWSE 1001
#define IDC_EXIT 1002
#define IDC_FILEINFO 1003
#define IDC_CRLF 1004
#define IDC_HEX 1005
#define IDC_LIST 1007

// Product information dialog controls.
#define IDC_ABOUT_HELP 1005
#define IDC_ABOUT_OK 1009
#define IDC_ABOUT_ICON 1011

// Find dialog controls.
#define IDC_FIND_LABEL 1100
#define IDC_FIND_TEXT 1101
#define IDC_FIND_KIND_TEXT 1102
#define IDC_FIND_KIND_HEX 1103
#define IDC_FIND_CASE 1104
#define IDC_FIND_WRAP 1105
#define IDC_FIND_STATUS 1106
#define IDC_FIND_NEXT 1107
#define IDC_FIND_PREVIOUS 1108
#define IDC_FIND_CLOSE 1109
#define IDC_FIND_HELP 1110

// Go to dialog controls.
#define IDC_GOTO_LABEL 1200
#define IDC_GOTO_NUMBER 1201
#define IDC_GOTO_STATUS 1202
#define IDC_GOTO_OK 1203
#define IDC_GOTO_CANCEL 1204
#define IDC_GOTO_HELP 1205
