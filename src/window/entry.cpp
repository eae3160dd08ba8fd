#include "program.h"

int main(int argc, char** argv) {
    return quorlin::runProgram(argc, argv);
}
