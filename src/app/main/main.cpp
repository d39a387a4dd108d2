// The process entry.
#include "app/WinMain.h"

int main() { return winMain(); }
