// The program Dravex: see Converters.h.
#include <string>
#include <vector>

#include "Converters.h"

int main(int argc, char** argv) { return cad::RunDravex(std::vector<std::string>(argv + 1, argv + argc)); }
