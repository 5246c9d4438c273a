// The line compile-and-program writes when it is done: the time from the
// click to the end of the programmer's run, in seconds with three decimals
// after a German decimal comma ("Brenndauer=3,045 Sekunden").
#pragma once

#include <chrono>
#include <string>

namespace tivora {

std::string Brenndauer_Text(std::chrono::milliseconds dauer);

}  // namespace tivora
