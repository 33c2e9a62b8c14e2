/*
 * Turns the arguments after the program's name into TOptions and writes the usage and help text,
 * both from the one OptionTable, so an option added there is parsed and listed alike. ParseOptions
 * matches each argument whole against the table and sets the member its entry points to.
 * IsToolkitOption is a separate test that the parser itself does not call.
 */
#include "rules/options.h"

namespace tintbox {

namespace {

struct TOptionEntry {
  const char* Name;
  // The bool member of TOptions this option sets; ParseOptions writes through it with .*.
  bool TOptions::*Flag;
  const char* Text;
};

// Every option the program takes; --help and the parser read this table only.
constexpr TOptionEntry OptionTable[] = {
    {"--fullscreen", &TOptions::FullScreen, "start full screen (F11 and Escape leave it)"},
    {"--kiosk", &TOptions::Kiosk,
     "start full screen and stay there: closing, Escape and F11 do nothing; "
     "Shift+Ctrl+Escape ends the game"},
    {"--print-layout", &TOptions::PrintLayout,
     "print the controls' places as JSON after the first paint"},
    {"--help", &TOptions::Help, "show this help and end"},
};

// The options every Qt program takes, with one dash or two, some with "=value".
constexpr const char* ToolkitOptions[] = {
    "style",       "stylesheet",         "widgetcount",   "reverse", "qmljsdebugger",
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "dialogs",     "fontengine",         "nograb",        "dograb",  "sync",
};

}  // namespace

bool IsToolkitOption(const std::string& AArg) {
  // Cut at the first '=', so "--style=fusion" compares as "style"; with no '=', find gives npos
  // and the whole argument is kept.
  std::string name = AArg.substr(0, AArg.find('='));
  if (name.rfind("--", 0) == 0)
    name.erase(0, 2);
  else if (name.rfind('-', 0) == 0)
    name.erase(0, 1);
  else
    return false;
  // Whole names only: "-stylex" is not taken for "style".
  for (const char* option : ToolkitOptions)
    if (name == option) return true;
  return false;
}

TOptions ParseOptions(const std::vector<std::string>& AArgs) {
  TOptions options;
  bool optionsEnd = false;
  for (const std::string& arg : AArgs) {
    // Only the first "--" ends the options; a later "--" becomes the folder if none is set yet.
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
      continue;
    }
    // A lone "-" is one character long, so it is not an option and can be the folder.
    if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      const TOptionEntry* entry = nullptr;
      for (const TOptionEntry& e : OptionTable)
        if (arg == e.Name) entry = &e;
      if (!entry) {
        // Only the first unknown option is kept, but parsing goes on, so later flags and the
        // folder are still read.
        if (!options.Wrong) options.Wrong = arg;
        continue;
      }
      options.*(entry->Flag) = true;
      continue;
    }
    if (!options.Folder) options.Folder = arg;
  }
  return options;
}

std::string Usage() {
  std::string usage = "usage: tintbox";
  for (const TOptionEntry& e : OptionTable) usage += std::string(" [") + e.Name + "]";
  return usage + " [FOLDER]";
}

std::string Help() {
  std::string help =
      Usage() + "\n\nPlays the pictures of FOLDER, or those that come with the game.\n\n";
  for (const TOptionEntry& e : OptionTable) {
    std::string name = e.Name;
    // Pads each name to 16 columns so the texts line up in one column.
    name.resize(16, ' ');
    help += "  " + name + e.Text + "\n";
  }
  help += "\nKeys: F11 full screen on and off, Escape leaves full screen.\n";
  return help;
}

std::string WrongOptionMessage(const std::string& AOption) {
  return "tintbox: unknown option '" + AOption + "'";
}

}  // namespace tintbox
