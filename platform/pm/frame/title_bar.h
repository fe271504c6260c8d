// The small frame controls of our own: the title bar (WC_TITLEBAR), the system menu
// button with its pull-down and the minimise/maximise buttons, which give system commands.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/frame/frame_api.h"

namespace pm {

// Private class names of the system menu and min/max buttons.
inline constexpr const char kSysMenuClass[] = "PmSysMenu";
inline constexpr const char kMinMaxClass[] = "PmMinMax";

MRESULT TitleBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT SysMenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT MinMaxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
