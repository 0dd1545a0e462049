// gravelune-cli: the truth table, the equations or the checks of a circuit file.

#include <iostream>
#include <string>
#include <vector>

#include "cli_commands.h"

int main(int argc, char **argv)
{
    // The streams are used alone, never mixed with C's: they need not be
    // kept in step with it, and the output is written in large blocks.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = gvl::runCli(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
