// datagen-validate <game dir>: checks a game folder; exit 1 with one line per
// broken rule (file, record, field).
#include "Generate.h"
#include "Validate.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen-validate <game dir>\n");
        return 2;
    }
    datagen::ValidateOptions o;
    o.requirePlacement = o.requireArt = datagen::artLinked();
    const auto issues = datagen::validateGame(datagen::folderSource(argv[1]), o);
    for (const auto& i : issues) std::fprintf(stderr, "%s\n", i.text().c_str());
    if (!issues.empty()) {
        std::fprintf(stderr, "datagen-validate: %zu broken rules in %s\n", issues.size(), argv[1]);
        return 1;
    }
    std::printf("datagen-validate: %s is consistent\n", argv[1]);
    return 0;
}
