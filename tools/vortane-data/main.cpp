// vortane-data: builds the stand-in VORTANE.EXE from the sources in data/, and prints the
// checksum, the tables and a picture of the icons of any VORTANE.EXE.
#include <iostream>
#include <string>
#include <vector>

#include "vortane-data/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vortane::data_tool::runCommand(args, std::cout, std::cerr);
}
