/*
 * Starts the program by passing the command line to tramonel::app::run and returning its exit
 * code.
 */
#include "app/Startup.h"

int main(int argc, char** argv)
{
    return tramonel::app::run(argc, argv);
}
