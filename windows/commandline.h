#pragma once

#include <optional>

// The program opens its windows when started without arguments. It also
// answers --help and --version, and refuses anything else, before any
// window or display is touched.
namespace CommandLine {
// The exit status when the arguments were answered on the terminal;
// nothing when the program is to start as usual.
std::optional<int> answer(int argc, char **argv);
}
