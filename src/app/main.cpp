#include <cstring>
#include <iostream>

#include "build_info.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "varnhold " << varnhold::build_info::Version() << "\n";
        return 0;
    }
    std::cout << "varnhold " << varnhold::build_info::Version() << ": nothing to run yet\n";
    return 0;
}
