#include "console/devices/terminal.hpp"
#include "qthmenu/qthmenu.hpp"

int main() { return console::runInTerminal(runQthmenu, "qthmenu"); }
