#include "console/devices/terminal.hpp"
#include "quadri/quadri.hpp"

int main() { return console::runInTerminal(runQuadri, "quadri"); }
