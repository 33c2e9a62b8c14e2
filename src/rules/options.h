// The program's command line: `tintbox [OPTION]... [FOLDER]`. One table of
// options, read before any window opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintbox {

struct TOptions {
  bool FullScreen = false;   // start full screen
  bool Kiosk = false;        // full screen for good, until Shift+Ctrl+Escape
  bool PrintLayout = false;  // print the controls' places as JSON after the first paint
  bool Help = false;
  // The folder of pictures to play instead of the img/ beside the program.
  std::optional<std::string> Folder;
  // An option the program does not know, which ends it with the usage.
  std::optional<std::string> Wrong;
};

// Reads the arguments after the program's name. "--" ends the options: what
// follows is the folder even when it starts with "-". The first argument that
// is not an option is the folder; any after it are left alone.
TOptions ParseOptions(const std::vector<std::string>& AArgs);

// True for an option of the window toolkit's own (-platform, --style=...),
// which the toolkit takes out of the arguments as the application starts.
bool IsToolkitOption(const std::string& AArg);

// The usage line, and the help: the usage, then one line an option.
std::string Usage();
std::string Help();
// The one line for a wrong option: "tintbox: unknown option 'X'".
std::string WrongOptionMessage(const std::string& AOption);

}  // namespace tintbox
