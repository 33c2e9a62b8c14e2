// The command line: options, the folder, "--", a wrong option, and the help.
#include "rules/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tintbox;

namespace {

// Each case gives the arguments and what ParseOptions must return, with an empty optional meaning
// no folder or no wrong option. Options may come before or after the folder and are matched
// exactly, so a different case or an "=1" suffix makes one wrong. The wrong option is reported
// while "--kiosk" after it still sets Kiosk.
TEST(Options, Table) {
  struct Case {
    std::vector<std::string> Args;
    bool FullScreen, Kiosk, PrintLayout, Help;
    std::optional<std::string> Folder, Wrong;
  } Cases[] = {
      {{}, false, false, false, false, {}, {}},
      {{"pics"}, false, false, false, false, "pics", {}},
      {{"--fullscreen", "pics"}, true, false, false, false, "pics", {}},
      {{"pics", "--kiosk"}, false, true, false, false, "pics", {}},
      {{"--print-layout"}, false, false, true, false, {}, {}},
      {{"--help"}, false, false, false, true, {}, {}},
      // The first argument that is not an option is the folder.
      {{"one", "two"}, false, false, false, false, "one", {}},
      // After "--" a folder may start with "-"; "-" alone is a name too.
      {{"--", "--kiosk"}, false, false, false, false, "--kiosk", {}},
      {{"-"}, false, false, false, false, "-", {}},
      // The first wrong option is named; the rest is still read.
      {{"--full", "--kiosk", "-x"}, false, true, false, false, {}, "--full"},
      {{"--FULLSCREEN"}, false, false, false, false, {}, "--FULLSCREEN"},
      {{"--fullscreen=1"}, false, false, false, false, {}, "--fullscreen=1"},
  };
  for (const Case& c : Cases) {
    // The arguments are joined into the trace so that a failing case shows its argument list.
    std::string args;
    for (const std::string& a : c.Args) args += a + " ";
    SCOPED_TRACE(args);
    const TOptions o = ParseOptions(c.Args);
    EXPECT_EQ(o.FullScreen, c.FullScreen);
    EXPECT_EQ(o.Kiosk, c.Kiosk);
    EXPECT_EQ(o.PrintLayout, c.PrintLayout);
    EXPECT_EQ(o.Help, c.Help);
    EXPECT_EQ(o.Folder, c.Folder);
    EXPECT_EQ(o.Wrong, c.Wrong);
  }
}

// One or two dashes before a toolkit word count as a toolkit option, even with "=value". A bare
// word, a lone "-", the game's own options and unknown options do not.
TEST(Options, ToolkitOptions) {
  struct Case {
    const char* Arg;
    bool Toolkit;
  } Cases[] = {
      {"-platform", true}, {"--platform", true}, {"-style=fusion", true}, {"-display", true},
      {"--kiosk", false},  {"--bogus", false},   {"platform", false},     {"-", false},
  };
  for (const Case& c : Cases) EXPECT_EQ(IsToolkitOption(c.Arg), c.Toolkit) << c.Arg;
}

TEST(Options, TheHelpAndTheErrorNameEveryOption) {
  const std::string help = Help(), usage = Usage();
  // rfind with a start of 0 can only match at position 0, so a result of 0 means the help begins
  // with the usage.
  EXPECT_EQ(help.rfind(usage, 0), 0u) << "the help starts with the usage";
  EXPECT_EQ(usage.find('\n'), std::string::npos) << "one line";
  for (const char* option : {"--fullscreen", "--kiosk", "--print-layout", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
    // In the help, each option is listed indented by two spaces.
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("Shift+Ctrl+Escape"), std::string::npos);
  // The message is the program name, then the option in single quotes.
  EXPECT_EQ(WrongOptionMessage("--x"), "tintbox: unknown option '--x'");
}

}  // namespace
