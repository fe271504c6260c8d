// A help instance: an invisible window that owns the library, the help table and the help
// window, knows the windows associated with it, and answers help requests for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/help/help_api.h"
#include "platform/help/help_library.h"
#include "platform/help/help_view.h"
#include "platform/pm/core/help_requests.h"
#include "platform/pm/core/resource_types.h"
#include "platform/pm/core/window_state.h"

namespace pm::help {

inline constexpr char kHelpInstanceClass[] = "PmHelpInstance";

struct HelpInstanceState : WindowState {
  std::unique_ptr<HelpLibrary> library;      // The loaded library; never null once created.
  std::string libraryPath;                   // DOS name of the library file read.
  HMODULE hmodTable = NULLHANDLE;            // Module whose help subtables the table names.
  const HelpTableTemplate* table = nullptr;  // Help table; null: requests show extended help of no one.
  std::string title;                         // Title of the help window.
  bool showPanelId = false;                  // Titles show panel ids.
  std::vector<HWND> associated;              // Windows whose requests this instance answers.
  HWND hwndFrame = 0;                        // The help window's frame, 0 while closed.
  HWND hwndView = 0;                         // Its client.
};

// The instance associated with a window or the nearest of its ancestors, or 0.
HWND InstanceOf(HWND hwnd);

// Answers a help request from the window system (installed as the help hook).
BOOL AnswerHelpRequest(const HelpRequest& request);

// What a help request in `hwndWindow` (a top-level window) shows, given the id of the focus
// control inside it (0 for none) and the system command (0, SC_HELPINDEX, SC_HELPEXTENDED).
// False when the help table has nothing for the window.
bool ChoosePage(const HelpInstanceState& s, USHORT idWindow, USHORT idFocus, USHORT sysCommand, Page& page);

// Shows a page in the instance's help window, opening the window if needed, owned by
// `hwndOwner` (0 keeps the present owner).
void DisplayPage(HWND hwndInstance, const Page& page, HWND hwndOwner);

}  // namespace pm::help
