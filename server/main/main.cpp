/*
 * Hands the process arguments to runServerMain() and returns its exit code.
 */
#include "ServerCommandLine.h"

int main(int argc, char **argv)
{
    return ombrix_server::runServerMain(argc, argv);
}
