// The program Imvex: see Converters.h.
#include <string>
#include <vector>

#include "Converters.h"

int main(int argc, char** argv) { return cad::RunImvex(std::vector<std::string>(argv + 1, argv + argc)); }
