// The program Tovex: see Converters.h.
#include <string>
#include <vector>

#include "Converters.h"

int main(int argc, char** argv) { return cad::RunTovex(std::vector<std::string>(argv + 1, argv + argc)); }
