#include "app/WinMain.h"

std::string envPath;
