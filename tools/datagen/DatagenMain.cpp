// datagen <data-src dir> <out dir>: writes the complete game folder.
#include "Generate.h"
#include "Tsv.h"

#include <cstdio>
#include <exception>
#include <string>

// Exits with 0 on success, 1 when a standard exception is caught and 2 on a wrong argument count.
// Notes go to standard output after success; usage and errors go to standard error.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen <data-src dir> <out dir>\n");
        return 2;
    }
    try {
        std::string notes;
        datagen::generateGame(argv[1], argv[2], &notes);
        if (!notes.empty()) std::printf("datagen: notes:\n%s", notes.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: the sources were refused, nothing was written:\n%s\n", e.what());
        return 1;
    }
    return 0;
}
