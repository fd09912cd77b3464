// The start-up switches. "-hide" starts the program with its window hidden;
// "-autorun" (the autostart entry's switch) does so too when the user asked
// for it ("autorun_minimize"); "--help" and "--version" only print and end the
// program before anything starts; "--simulate" is read by the program itself.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

// The arguments after the program path joined with single spaces, as the
// command line the switches are looked for in.
std::string joinCommandLine(int argc, const char* const* argv);

// True when the command line holds "-hide" anywhere, also inside a longer
// word ("--hidex"); case-sensitive ("-Hide" does not count).
bool startsHidden(std::string_view commandLine);

// True when one argument is exactly "-autorun": the desktop started the
// program through its autostart entry.
bool startedByAutostart(int argc, const char* const* argv);

// Whether the window starts hidden: "-hide" anywhere in `commandLine`, or an
// autostarted program whose "start minimised" option is on.
bool startsHiddenWith(std::string_view commandLine, bool autostarted, int autorunMinimize);

// What the command line asks for instead of starting: the first of
// "--help" and "--version" given as a whole argument, None without either.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequest(int argc, const char* const* argv);

// The options, one line each, for --help (ends in a newline).
std::string helpText();
// "quorvik <version>" for --version (ends in a newline).
std::string versionText();

}  // namespace quorvik
