/*
 * Passes the arguments, without the program name, to CommandLine and returns its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return varnhold::CommandLine::Run(arguments, std::cout, std::cerr);
}
