// The line compile-and-program writes when it is done. After a flash write
// that succeeded: the time from the click to the end of the programmer's
// run, in seconds with three decimals after a German decimal comma
// ("Brenndauer=3,045 Sekunden"). After one that failed or never started:
// that the programming failed, with the tool's exit code or the signal that
// ended it.
#pragma once

#include <chrono>
#include <string>

namespace tivora {

std::string Brenndauer_Text(std::chrono::milliseconds dauer);
// `exit_code` -1: the tool did not start; `signal` > 0: that signal ended it.
std::string Programmierfehler_Text(int exit_code, int signal = 0);

}  // namespace tivora
