// gravelune-cli: the truth table, the equations or the checks of a circuit file.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "output_stream.h"

int main(int argc, char **argv)
{
    // The streams are used alone, never mixed with C's: they need not be
    // kept in step with it. The results are written in large blocks by a
    // stream that keeps the reason of a failed write.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    gvl::FileOutputStream out(STDOUT_FILENO);
    return gvl::runCli(args, out, std::cerr);
}
