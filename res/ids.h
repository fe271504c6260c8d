// Identifiers shared by the resource set and the code: resources, menu commands,
// controls and help panels. Control ids are unique only within their dialog.
#pragma once

// Resources.
#define IDD_MAIN 256
#define IDD_ABOUT 257
#define IDH_TABLE 1
#define IDP_GENERAL 100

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
