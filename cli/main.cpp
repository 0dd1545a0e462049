// gravelune-cli: the truth table, the equations or the checks of a circuit file.

#include <iostream>
#include <string>
#include <vector>

#include "cli_commands.h"

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = gvl::runCli(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
